#pragma once

#include "storage/StudentListItem.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// How a student is named wherever the teacher reads about one or acts on one:
// the bare name where no other live student of the class bears it, and
// "刘洋（2024004）" where another does, so that two children of one name are
// never taken for each other. Names are compared as the imports compare them
// (spaces and invisible marks aside). Built from the class's live roster,
// which every screen that names students already reads.
class StudentShownName {
public:
    StudentShownName() = default;
    explicit StudentShownName(const QList<StudentListItem>& classStudents,
                              const QList<StudentListItem>& formerStudents = {});
    // The current class's live roster.
    static StudentShownName ofCurrentClass();
    // The same with the students who left the class and whose rows are kept
    // (marked deleted), for records that still name them.
    static StudentShownName ofCurrentClassWithFormer();

    // A student of the class, or one who has left it: a former student whose
    // name a present one bears carries the number too.
    QString of(const StudentListItem& student) const;
    QString of(const QString& localId, const QString& name, const QString& studentNo) const;
    // A student of the class (or a former one it was given) by local id; an
    // id it does not hold gives `nameIfUnknown` unchanged.
    QString of(const QString& localId, const QString& nameIfUnknown = QString()) const;
    // The student of the class, or the former one, with that local id.
    std::optional<StudentListItem> student(const QString& localId) const;

    // Every student of the class, id → shown name, for the lookups of linked
    // students that take such a table.
    QHash<QString, QString> namesById() const;

    // The student a record names, by the name the record gives her: with
    // her number as `numberMark` gives it, and "刘洋（已删除）" where she is
    // gone (her row removed, or marked deleted) while a present student
    // bears the name, so the record is not read as the present one's.
    QString ofRecord(const QString& localId, const QString& recordName) const;
    // Whether the record's student is gone while a present student bears `name`.
    bool isGoneNamesake(const QString& localId, const QString& name) const;
    // The one present student's name that `text` holds (a name inside a
    // longer one it holds aside); empty when it holds none or several.
    QString presentNameIn(const QString& text) const;
    // "刘洋（已删除）".
    static QString gone(const QString& name);

    // Whether `name` needs the number beside it to tell its bearers apart.
    bool isShared(const QString& name) const;
    // The number to show in a second line or a small mark where a fixed
    // layout has no room for the whole text, or beside a title that names
    // the student; empty where the name is enough.
    QString numberMark(const QString& localId) const;

    // Every student with the number, as the pickers list the whole class.
    static QString withNumber(const QString& name, const QString& studentNo);
    // One student as the current class names them, for a prompt that names
    // one student; `name` as it is when the roster cannot be read.
    static QString inCurrentClass(const QString& localId, const QString& name);

private:
    int bearers(const QString& name) const;
    // How many present students other than this one bear the name.
    int namesakes(const QString& localId, const QString& name) const;

    QHash<QString, int> nameCounts_;
    QHash<QString, StudentListItem> students_;
    QHash<QString, StudentListItem> formerStudents_;
};
