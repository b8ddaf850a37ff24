/*
 * Cleans cell texts and holds them to a length limit. Both row functions go through cleaned(),
 * whose empty optional means "too long" and is distinct from an empty text. firstTooLong() only
 * reports, for cells a row depends on, while applyRules() changes the row and notes what it
 * dropped.
 */
#include "spreadsheet/SheetCellText.h"

#include "storage/TextCleanup.h"

namespace SheetCellText {

std::optional<QString> cleaned(const QString& cell, Rule rule)
{
    // Cleaning comes before measuring, so invisible characters and outer white space do not use up
    // the limit.
    const QString text =
        TextCleanup::withoutInvisible(cell, rule.lines == Lines::many ? TextCleanup::LineBreaks::keep
                                                                      : TextCleanup::LineBreaks::drop)
            .trimmed();
    // A character is at least one UTF-16 unit, so short texts need no count.
    if (text.size() > rule.maxCharacters && TextCleanup::characterCount(text) > rule.maxCharacters) {
        return std::nullopt;
    }
    return text;
}

QString tooLongReason(Rule rule)
{
    return QStringLiteral("超过 %1 字，未导入").arg(rule.maxCharacters);
}

std::optional<SkippedSheetRow> firstTooLong(const NumberedRow& row, const QStringList& header,
                                            const SheetImportConventions::HeaderMap& map,
                                            const QList<std::pair<QString, Rule>>& columns)
{
    for (const auto& [column, rule] : columns) {
        // Only the length is tested: an empty or missing cell passes, and the cleaned text is
        // thrown away.
        if (!cleaned(SheetImportConventions::value(column, row.cells, map), rule)) {
            return SkippedSheetRow{row.rowNumber, tooLongReason(rule),
                                   header.value(map.value(column)).trimmed()};
        }
    }
    return std::nullopt;
}

QList<SkippedSheetRow> applyRules(QStringList& cells, int rowNumber, const QStringList& header,
                                  const std::function<Rule(qsizetype column)>& ruleOf)
{
    QList<SkippedSheetRow> notes;
    for (qsizetype column = 0; column < cells.size(); ++column) {
        // Empty cells need no cleaning, so ruleOf is not asked about their columns.
        if (cells.at(column).isEmpty()) {
            continue;
        }
        const Rule rule = ruleOf(column);
        if (std::optional<QString> text = cleaned(cells.at(column), rule)) {
            cells[column] = *std::move(text);
        } else {
            // The cell is emptied rather than removed, so the cells after it stay under their
            // headers. With kName, a name of 51 characters ends up here.
            cells[column].clear();
            notes.append({rowNumber, tooLongReason(rule), header.value(column).trimmed()});
        }
    }
    return notes;
}

} // namespace SheetCellText
