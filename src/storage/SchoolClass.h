#pragma once

#include <QString>
#include <optional>

// One class the teacher keeps; its local id is the owner id of the class's records.
struct SchoolClass {
    QString localId;
    QString name;
    std::optional<QString> note;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;

    // The trimmed name, or "未命名班级" when it is blank.
    QString displayName() const;
    // A new, unsaved class with a fresh id and the current time.
    static SchoolClass blank();

    bool operator==(const SchoolClass&) const = default;
};
