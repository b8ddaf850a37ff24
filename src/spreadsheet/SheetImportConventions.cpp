/*
 * Ties header cells to canonical headers by compacted text and an alias lookup. columnIndex maps a
 * whole header row, and value reads data cells through that map; headerOf tests a single cell in
 * the same way.
 */
#include "spreadsheet/SheetImportConventions.h"

#include "spreadsheet/SheetTextCleanup.h"

#include <QSet>

namespace SheetImportConventions {

HeaderMap columnIndex(const QStringList& headerRow, const AliasTable& aliases) {
    HeaderMap map;
    QSet<QString> exact; // keys whose column is headed by the title itself
    for (int p = 0; p < headerRow.size(); ++p) {
        const QString compacted = SheetTextCleanup::compact(headerRow[p]);
        const auto alias = aliases.constFind(compacted);
        // An alias entry that maps a title to itself counts as the title.
        const bool isAlias = alias != aliases.cend() && *alias != compacted;
        const QString key = isAlias ? *alias : compacted;
        // An alias to the right of the title is skipped here, while a title to the right of an
        // alias overwrites it below.
        if (key.isEmpty() || (isAlias && exact.contains(key))) {
            continue;
        }
        map.insert(key, p);
        if (!isAlias) {
            exact.insert(key);
        }
    }
    return map;
}

QString headerOf(const QString& cell, const AliasTable& aliases, const QStringList& headers)
{
    const QString compacted = SheetTextCleanup::compact(cell);
    const QString key = aliases.value(compacted, compacted);
    return headers.contains(key) ? key : QString();
}

QString value(const QString& header, const QStringList& row, const HeaderMap& map) {
    const auto found = map.constFind(header);
    if (found == map.constEnd() || *found < 0 || *found >= row.size()) {
        return {};
    }
    return row[*found].trimmed();
}

} // namespace SheetImportConventions
