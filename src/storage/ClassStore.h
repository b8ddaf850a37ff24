#pragma once

#include "storage/SchoolClass.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class SQLiteDatabase;
class UserDefaults;

// The teacher's classes and the current class, whose id every store reads at
// each call to scope its records (owner_user_id).
class ClassStore {
public:
    // Called for each to-do of a deleted class to remove its calendar event.
    using TodoCalendarRemoval = std::function<void(const QString& todoLocalId)>;

    static ClassStore& shared();
    static const QString currentClassKey;

    // The stored current class id, or the class pinned on this thread (see
    // PinnedClass); empty when none (an empty stored text counts as none).
    QString currentClassId() const;
    // The current class id; throws ClassStoreError NoClass when there is none.
    QString requireCurrentClassId() const;

    // Ordered by created_at, then name (byte order).
    QList<SchoolClass> list() const;
    std::optional<SchoolClass> load(const QString& localId) const;
    // Validates, stores, makes the class current when none is; posts classDidChange.
    SchoolClass save(const SchoolClass& schoolClass);
    // Makes the class current and posts the class-change notifications; nothing
    // happens when it already is current.
    void switchTo(const QString& localId);
    // Removes the class with all its records, folders and calendar events.
    void deleteClass(const QString& localId);
    // Start-up: ensures the table, at least one class and a valid current class.
    void bootstrap();

    // Installed by the to-do feature; without it no calendar event is touched.
    void setTodoCalendarRemoval(TodoCalendarRemoval removal);

    ClassStore(const ClassStore&) = delete;
    ClassStore& operator=(const ClassStore&) = delete;

private:
    ClassStore();

    void seedDefaultClasses();
    QStringList collectOwnerIds() const;
    void insertClass(const QString& id, const QString& name, qint64 createdAt);
    void clearLegacySession();
    void wipeData(const QString& classId);
    QStringList todoIdsOf(const QString& classId) const;
    void setCurrentClassId(const QString& localId);

    SQLiteDatabase& db_;
    UserDefaults& defaults_;
    TodoCalendarRemoval todoCalendarRemoval_;
};
