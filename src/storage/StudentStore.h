#pragma once

#include "storage/DatabaseSchema.h"
#include "storage/ExamKind.h"
#include "storage/Subject.h"

#include <QList>
#include <QPair>
#include <QString>

class SQLiteDatabase;

// The students of the current class with everything recorded about them. It
// also owns the schema migration.
class StudentStore {
public:
    static StudentStore& shared();

    static constexpr int schemaVersion = DatabaseSchema::version;

    // Creates and upgrades the schema; run at every launch after opening.
    void migrate();

    // The current class's own subjects and exam kinds as (code, name) pairs,
    // newest first.
    QList<QPair<QString, QString>> listCustomSubjects();
    QList<QPair<QString, QString>> listCustomExamKinds();
    // A name that already is a subject's or kind's title gives that one and
    // stores nothing; otherwise a new own subject or kind of the class.
    Subject addCustomSubject(const QString& name);
    ExamKind addCustomExamKind(const QString& name);

    StudentStore(const StudentStore&) = delete;
    StudentStore& operator=(const StudentStore&) = delete;

private:
    StudentStore();

    SQLiteDatabase& db_;
};
