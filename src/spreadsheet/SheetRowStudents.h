#pragma once

#include "spreadsheet/NumberedName.h"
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
#include <optional>

// Which student of the class a sheet's row means, for every import that
// writes onto students (roster, grades, seats, comments, duty). Where a row
// gives both, its 学号 (leading zeros aside) and its 姓名 must name the same
// student: a score, comment or seat is never written onto whoever holds the
// number under another name. A 学号 nobody has leaves the row to its name, a
// guess the import's confirmation names. Names compare without spaces,
// invisible marks or full-width forms.
//
// Teachers write numbers into the 姓名 cell too: the program's own
// 刘洋（2024004） for a shared name, a 学号 on a second line, a 序号, seat
// number or rank before or after the name (01 李明, 陈静05, 7号刘洋). Such a
// number contradicts the 学号 column only where it is another student's 学号;
// without the column it is read as the 学号 where it is one. Among students
// who share a name it decides only where it cannot be her own suffix or order
// (王芳2): a full 学号, or a bracketed number above the count of namesakes. A
// number nobody has that is as long as the class's 学号 is another class's
// row; a shorter one, or a seat number, leaves the row to the name.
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
    // The name a row's 姓名 cell gives, as a roster stores it: without any
    // number written with it (01 李明, 刘洋（2024004）, 7号刘洋 are 李明 and
    // 刘洋); a nickname in brackets (王芳（小芳）) stays as written.
    static QString nameOfRow(const QString& nameCell);

private:
    // Where the row gives a 学号 column: its number decides, the name and a
    // number written with it must not name another student.
    void readByNumberColumn(RowStudent& row, const std::optional<NumberedName>& written,
                            const QString& nameCell) const;
    // Where a number written with the name is all the row gives.
    void readByWrittenNumber(RowStudent& row, const NumberedName& written, const QString& nameCell) const;
    // The one student of the row's name; nobody where it is none's or several's.
    void readByName(RowStudent& row, RowStudent::Kind foundAs) const;
    // The student a number written with a name stands for: nobody where
    // nobody has it or, among `namesakes` students of one name, where it may
    // be her own suffix or order rather than a 学号.
    std::optional<QString> writtenStudent(const NumberedName& written, int namesakes) const;
    bool isSample(const QString& number, const QString& key) const;

    StudentNumberIndex numbers_;
    // A written number nobody has is a 学号 of this school from this many
    // digits: those of the class's shortest 学号, four at most.
    qsizetype studentNumberDigits_ = 4;
    QHash<QString, StudentListItem> byId_;
    // By nameKey, in the class list's order.
    QHash<QString, QStringList> byName_;
    QList<Sample> samples_;
    StudentShownName shown_;
};
