#pragma once

#include "spreadsheet/NumberedRow.h"
#include "spreadsheet/SheetImportConventions.h"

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
// name one class and every other row names a class of another number.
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

    bool isOtherClass(const QStringList& cells) const;
    // The column names classes, none of them this one.
    bool holdsOtherClassesOnly() const;
    // "表中是 1班、2班 的成绩，本班名为「默认班级」。…", `rows` telling what
    // the sheet lists (成绩, 学生).
    QString otherClassesRefusal(const QString& rows) const;

    // The number a class name carries: 3 for 初二(3)班, 高一3班, 三班 or 3.
    static std::optional<int> classNumber(const QString& name);

private:
    std::optional<int> column_;
    QString className_;
    // The names read as this class, as SheetTextCleanup::compactHalfWidth gives them.
    QSet<QString> thisClass_;
    // Each class the column names, as first written, in sheet order.
    QStringList sheetClasses_;
};
