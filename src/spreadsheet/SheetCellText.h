#pragma once

#include "spreadsheet/NumberedRow.h"
#include "spreadsheet/SheetImportConventions.h"
#include "spreadsheet/SkippedSheetRow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// What an import may store from a cell. Every import keeps to these sizes
// and drops the same invisible characters, so that a cell made to stall the
// lists (a name of 32,767 characters) or to disguise a text (a direction
// override inside a name) is never stored.
namespace SheetCellText {

enum class Lines { one, many };

struct Rule {
    // User-perceived characters, as TextCleanup::characterCount counts them.
    int maxCharacters;
    Lines lines;
};

// Names, student numbers, phones, titles, classrooms and other short fields.
inline constexpr Rule kName{50, Lines::one};
// One-line lists, such as the weeks of a lesson.
inline constexpr Rule kLine{200, Lines::one};
// Addresses, notes, comments and the class's own columns.
inline constexpr Rule kText{2000, Lines::many};

// The cell trimmed and without invisible characters (TextCleanup::isInvisible;
// under Lines::many tab and line breaks stay). Nothing when it is longer than
// the rule allows.
std::optional<QString> cleaned(const QString& cell, Rule rule);

// "超过 50 字，未导入".
QString tooLongReason(Rule rule);

// The first of `columns` (a canonical header of `map` with its rule) whose
// cell in `row` is too long, named by the header above it: for the cells
// without which a row cannot be imported.
std::optional<SkippedSheetRow> firstTooLong(const NumberedRow& row, const QStringList& header,
                                            const SheetImportConventions::HeaderMap& map,
                                            const QList<std::pair<QString, Rule>>& columns);

// Cleans the cells of one data row in place, each under the rule of its
// column; a cell too long is emptied and named in the notes returned, with
// the row number and the header above it.
QList<SkippedSheetRow> applyRules(QStringList& cells, int rowNumber, const QStringList& header,
                                  const std::function<Rule(qsizetype column)>& ruleOf);

} // namespace SheetCellText
