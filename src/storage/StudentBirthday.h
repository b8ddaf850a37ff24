#pragma once

#include <QString>

// A student with a birthday, as the countdown's birthday import reads them.
struct StudentBirthday {
    QString localId;
    QString name;
    // "yyyy-MM-dd" as stored.
    QString birthday;
};
