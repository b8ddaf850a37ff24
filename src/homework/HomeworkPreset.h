#pragma once

#include "storage/Subject.h"

#include <QList>
#include <QString>

// A quick-assign chip of the homework list.
struct HomeworkPreset {
    QString title;
    Subject subject = Subject::other();

    // 语文练习, 数学练习, 英语练习.
    static QList<HomeworkPreset> all();
};
