#pragma once

#include "spreadsheet/SheetEvidence.h"
#include "spreadsheet/SheetTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Which worksheet of a book an import reads: the one whose rows find this
// class's students (by 学号 before names alone), or, among several that do
// (or none), the one named as this class; where still none or several could
// be meant, the teacher chooses. A sheet named as another class (初一(2)班
// for 初一(1)班, as the 班级 column tells classes apart) whose rows hold no
// 学号 of this class is refused, so that its names alone never write onto
// this class's students; rows that agree by 学号 make a sheet hers whatever
// it is called, and a copy's mark (高一3班 (2)) names no other class.
struct SheetPick {
    using Evidence = std::function<SheetEvidence(const SheetTable&)>;

    // The worksheet read; empty for delimited text and while the pick is open.
    QString sheetName;
    // The book holds other sheets with cells: the confirmation names the one read.
    bool amongSeveral = false;
    // While the pick is open: the sheets the teacher chooses from, and why.
    QStringList options;
    QString question;

    bool isOpen() const { return !options.isEmpty(); }
    // "读取工作表「3班」" above `message` when the book holds several sheets.
    QString naming(const QString& message) const;

    // The table of `tables` (a book's, the one it opens on first) to read:
    // the sheet named `wanted` when the teacher chose one, else as above.
    // Nothing while the pick is open. Throws when no sheet is named `wanted`,
    // and when the sheet is another class's: "工作表「初一(2)班」的名称是另一个班级，…".
    static std::optional<SheetTable> choose(QList<SheetTable> tables, const QString& wanted,
                                            const Evidence& evidence, SheetPick& pick);
    // The same over the sheets of a picked file.
    static std::optional<SheetTable> read(const QString& path, const QString& wanted,
                                          const Evidence& evidence, SheetPick& pick);
    // For an import that runs without asking: the table, or the pick's
    // question as a refusal when it is open.
    static SheetTable readOrRefuse(const QString& path, const QString& wanted, const Evidence& evidence,
                                   SheetPick& pick);
};
