#include "spreadsheet/SheetCellText.h"

#include "storage/TextCleanup.h"

namespace SheetCellText {

namespace {

bool isDropped(char16_t c, Lines lines)
{
    if (c < 0x20) {
        return lines == Lines::one || (c != u'\t' && c != u'\n' && c != u'\r');
    }
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

std::optional<QString> cleaned(const QString& cell, Rule rule)
{
    QString text;
    text.reserve(cell.size());
    for (const QChar c : cell) {
        if (!isDropped(c.unicode(), rule.lines)) {
            text.append(c);
        }
    }
    text = std::move(text).trimmed();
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
        if (cells.at(column).isEmpty()) {
            continue;
        }
        const Rule rule = ruleOf(column);
        if (std::optional<QString> text = cleaned(cells.at(column), rule)) {
            cells[column] = *std::move(text);
        } else {
            cells[column].clear();
            notes.append({rowNumber, tooLongReason(rule), header.value(column).trimmed()});
        }
    }
    return notes;
}

} // namespace SheetCellText
