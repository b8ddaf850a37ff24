#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A spreadsheet row (or cell) an import left out, and why.
struct SkippedSheetRow {
    // The row number the spreadsheet program shows.
    int row = 0;
    QString reason;
    // For a cell: its column's header as the sheet writes it.
    QString column = {};

    bool operator==(const SkippedSheetRow&) const = default;

    // "第R行：原因", or "第R行「列」：原因" for a cell.
    QString line() const;

    // The lines an import summary gives `rows`: `head` with their count, the
    // first eight as their line(), then `rest` with how many more were left
    // out; nothing when there are none.
    static void appendSummary(QStringList& lines, const QList<SkippedSheetRow>& rows,
                              const QString& head = QStringLiteral("跳过 %1 行："),
                              const QString& rest = QStringLiteral("…其余 %1 行略"));
    // The message of an import that wrote nothing because of `rows`: `head`
    // with their count, then their lines as appendSummary gives them.
    static QString refusal(const QList<SkippedSheetRow>& rows, const QString& head);
};
