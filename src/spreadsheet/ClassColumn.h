#pragma once

#include "spreadsheet/NumberedRow.h"
#include "spreadsheet/SheetImportConventions.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The 班级 column of a sheet holding several classes, as a grade office sends
// a whole grade's roster or grade book. A row whose 班级 is this class, or is
// left empty, is read; the other rows are passed over.
//
// Names are compared with full-width forms read as half-width and spaces
// dropped, so 高一（3）班 is 高一(3)班. When no row names this class so, the
// class number decides: this class's number (3 of 初二(3)班, 高一3班 or 三班)
// against each row's (3班, (3)班, 高一(3)班), provided the rows of that number
// name one class and every other row names a class of another number. When
// both names carry a grade (初三, 九年级, 2024级 …) it must be the same one:
// 初三(3)班 is not 高三(3)班.
//
// A 班级 cell left empty under a filled one is of the class above it, as a
// sheet that writes the class on the first row of each block means it; one
// that repeats the column's heading, or a title alone on its line that names
// no class number, names no class.
class ClassColumn {
public:
    // "班级", the column's heading.
    static const QString& title();

    // The current class's reading of the data rows `rows` through the column
    // at `column`, when the sheet has one.
    static ClassColumn ofCurrentClass(std::optional<int> column, const QList<NumberedRow>& rows);
    // The same through the 班级 column of a header map.
    static ClassColumn ofCurrentClass(const SheetImportConventions::HeaderMap& columns,
                                      const QList<NumberedRow>& rows);
    static ClassColumn ofClass(const QString& className, std::optional<int> column,
                               const QList<NumberedRow>& rows);

    // `row` is of another class: by its own 班级 cell, or, left empty, by the
    // nearest filled one above it among the rows the column was read from.
    bool isOtherClass(const NumberedRow& row) const;
    // The column names classes, none of them this one.
    bool holdsOtherClassesOnly() const;
    // "表中是 1班、2班 的成绩，本班名为「默认班级」。…", `rows` telling what
    // the sheet lists (成绩, 学生).
    QString otherClassesRefusal(const QString& rows) const;

    // The number a class name carries: 3 for 初二(3)班, 高一3班, 三班, 3 or a
    // copy of a sheet named 高一3班 (2); 10 for 高二十班.
    static std::optional<int> classNumber(const QString& name);
    // Whether two class names may be of one grade: false only when both name
    // one (初三 and 九年级 alike are the ninth year; 2024级 the year they came
    // in, 2027届 the year they leave) and the two differ.
    static bool sameGrade(const QString& name, const QString& other);

private:
    std::optional<int> column_;
    QString className_;
    // The names read as this class, as SheetTextCleanup::compactHalfWidth gives them.
    QSet<QString> thisClass_;
    // Each class the column names, as first written, in sheet order.
    QStringList sheetClasses_;
    // The class of each row the column was read from, by sheet row number, as
    // SheetTextCleanup::compactHalfWidth gives it: filled down over empty cells.
    QHash<int, QString> rowClasses_;
};
