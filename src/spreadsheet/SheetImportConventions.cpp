#include "spreadsheet/SheetImportConventions.h"

#include "spreadsheet/SheetTextCleanup.h"

namespace SheetImportConventions {

HeaderMap columnIndex(const QStringList& headerRow, const AliasTable& aliases) {
    HeaderMap map;
    for (int p = 0; p < headerRow.size(); ++p) {
        QString key = SheetTextCleanup::compact(headerRow[p]);
        key = aliases.value(key, key);
        if (!key.isEmpty()) {
            map.insert(key, p);
        }
    }
    return map;
}

QString value(const QString& header, const QStringList& row, const HeaderMap& map) {
    const auto found = map.constFind(header);
    if (found == map.constEnd() || *found < 0 || *found >= row.size()) {
        return {};
    }
    return row[*found].trimmed();
}

} // namespace SheetImportConventions
