#pragma once

#include "spreadsheet/RowStudent.h"
#include "spreadsheet/SheetEvidence.h"
#include "spreadsheet/SheetHeaderRow.h"
#include "spreadsheet/SheetTable.h"
#include "storage/StudentListItem.h"
#include "storage/StudentNumberIndex.h"
#include "storage/StudentShownName.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Which student of the class a sheet's row means, for every import that
// writes onto students (roster, grades, seats, comments, duty). Where a row
// gives both, its 学号 (leading zeros aside) and its 姓名 must name the same
// student: a score, comment or seat is never written onto whoever holds the
// number under another name. A 学号 nobody has leaves the row to its name, a
// guess the import's confirmation names. Names compare without spaces,
// invisible marks or full-width forms, and as the program writes a name that
// another student shares: 刘洋（2024004）; a number a teacher writes with the
// name (01 李明, 李明⏎2024030101) is read as the 学号 where the row has
// none, and a seat number (7号刘洋) leaves the row to the name.
//
// A row that is one of the import's own template sample rows (2024001 张三)
// means nobody, unless a student of the class bears that number and name.
class SheetRowStudents {
public:
    // A template's sample row, by its 学号 and 姓名.
    struct Sample {
        QString number;
        QString name;
    };

    // The samples of a template's rows, read from the given columns; a row
    // without a number (a blocked seat, say) names no student.
    static QList<Sample> samplesOf(const QList<QStringList>& rows, qsizetype numberColumn,
                                   qsizetype nameColumn);

    explicit SheetRowStudents(const QList<StudentListItem>& students, const QList<Sample>& samples = {});
    static SheetRowStudents ofCurrentClass(const QList<Sample>& samples = {});

    // The student a row's 学号 and 姓名 cells mean; "" for a column the sheet lacks.
    RowStudent find(const QString& numberCell, const QString& nameCell) const;

    // How far the rows under the header `rule` finds in `table` find the
    // class's students by their 学号 and 姓名 columns.
    SheetEvidence evidence(const SheetTable& table, const SheetHeaderRow::Rule& rule) const;

    // The stored name of a student of the class; empty for an unknown id.
    QString nameOf(const QString& studentId) const;
    // The name a summary shows: with the number where two students share it.
    QString shownNameOf(const QString& studentId) const { return shown_.of(studentId); }
    // The student as the class list gives it; a blank one for an unknown id.
    StudentListItem studentOf(const QString& studentId) const { return byId_.value(studentId); }
    bool hasStudents() const { return !byId_.isEmpty(); }

    // The key two names are the same name by.
    static QString nameKey(const QString& name);
    // The name a row's 姓名 cell gives, without the 学号 the program writes
    // beside a shared name when it is the row's own: 刘洋（2024004） in the
    // row of 2024004 is 刘洋; beside any other 学号 the cell stays as written.
    // A seat number written with the name (7号刘洋) is never part of it.
    static QString nameOfRow(const QString& nameCell, const QString& numberCell);

private:
    // The row's cleaned 学号 and 姓名, a 学号 written with the name
    // (刘洋（2024004）, 01 李明) set aside into `writtenNumber`.
    RowStudent readCells(const QString& numberCell, const QString& nameCell, QString& writtenNumber) const;
    bool isSample(const QString& number, const QString& key) const;

    StudentNumberIndex numbers_;
    QHash<QString, StudentListItem> byId_;
    // By nameKey, in the class list's order.
    QHash<QString, QStringList> byName_;
    QList<Sample> samples_;
    StudentShownName shown_;
};
