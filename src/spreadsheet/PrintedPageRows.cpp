#include "spreadsheet/PrintedPageRows.h"

#include "spreadsheet/SheetTextCleanup.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The columns that tell one row's student (or lesson, or seat) from another's.
bool isKeyColumn(const QStringList& header, qsizetype column, const SheetHeaderRow::Rule& rule)
{
    return rule.rowKeys.contains(rule.columnOf(header.at(column)));
}

// The key cells the row fills all name their own columns, in any wording.
bool repeatsHeader(const QStringList& header, const QStringList& cells, const SheetHeaderRow::Rule& rule)
{
    bool repeated = false;
    for (qsizetype column = 0; column < header.size(); ++column) {
        if (!isKeyColumn(header, column, rule) || cells.value(column).trimmed().isEmpty()) {
            continue;
        }
        if (rule.columnOf(cells.at(column)) != rule.columnOf(header.at(column))) {
            return false;
        }
        repeated = true;
    }
    return repeated;
}

// Every filled cell is a page number: 第1页/共2页, 第 2 页 and 共 2 页 apart.
bool numbersPage(const QStringList& cells)
{
    static const QRegularExpression page(
        QStringLiteral("^(第\\d+页([/,，、;；]?共\\d+页)?|共\\d+页([/,，、;；]?第\\d+页)?|第\\d+/\\d+页)$"));
    bool numbered = false;
    for (const QString& cell : cells) {
        const QString text = SheetTextCleanup::compactHalfWidth(cell);
        if (text.isEmpty()) {
            continue;
        }
        if (!page.match(text).hasMatch()) {
            return false;
        }
        numbered = true;
    }
    return numbered;
}

bool isSummaryLabel(const QString& text)
{
    static const QStringList heads{QStringLiteral("合计"),   QStringLiteral("总计"),
                                   QStringLiteral("小计"),   QStringLiteral("平均"),
                                   QStringLiteral("最高分"), QStringLiteral("最低分"),
                                   QStringLiteral("及格率"), QStringLiteral("优秀率")};
    const auto labels = [&text](const QString& head) { return text.startsWith(head); };
    return std::any_of(heads.cbegin(), heads.cend(), labels) || text.contains(QStringLiteral("签字")) ||
           text.contains(QStringLiteral("签名"));
}

// A count or a figure where a total line gives one ("6人", "6", "85.5").
bool isFigure(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral("^[共计]?\\d+(\\.\\d+)?[人名个]?$"));
    return figure.match(SheetTextCleanup::compactHalfWidth(text)).hasMatch();
}

// The first filled cell labels a total, an average or a signature, wherever
// it stands, and no other key cell holds more than a count.
bool summarises(const QStringList& header, const QStringList& cells, const SheetHeaderRow::Rule& rule)
{
    const auto label = std::find_if(cells.cbegin(), cells.cend(), [](const QString& cell) {
        return !SheetTextCleanup::compactHalfWidth(cell).isEmpty();
    });
    if (label == cells.cend() || !isSummaryLabel(SheetTextCleanup::compactHalfWidth(*label))) {
        return false;
    }
    const qsizetype labelColumn = label - cells.cbegin();
    for (qsizetype column = 0; column < header.size(); ++column) {
        const QString cell = cells.value(column).trimmed();
        if (column != labelColumn && isKeyColumn(header, column, rule) && !cell.isEmpty() &&
            !isFigure(cell)) {
            return false;
        }
    }
    return true;
}

} // namespace

namespace PrintedPageRows {

bool isPageLine(const QStringList& header, const QStringList& cells, const SheetHeaderRow::Rule& rule)
{
    return repeatsHeader(header, cells, rule) || numbersPage(cells) || summarises(header, cells, rule);
}

} // namespace PrintedPageRows
