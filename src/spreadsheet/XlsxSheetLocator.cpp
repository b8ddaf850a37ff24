#include "spreadsheet/XlsxSheetLocator.h"

#include "spreadsheet/XlsxPackage.h"
#include "spreadsheet/XlsxRelationships.h"
#include "spreadsheet/XlsxWorkbookInfo.h"

namespace XlsxSheetLocator {

std::optional<QString> firstSheetPath(const XlsxPackage& package, const XlsxWorkbookInfo& workbook,
                                      const XlsxRelationships& relationships) {
    if (!workbook.firstSheetRelationship.isEmpty()) {
        const QString path = relationships.partForId(workbook.firstSheetRelationship);
        if (!path.isEmpty() && package.contains(path)) {
            return path;
        }
    }
    const QString defaultSheet = QStringLiteral("xl/worksheets/sheet1.xml");
    if (package.contains(defaultSheet)) {
        return defaultSheet;
    }
    for (const QString& path : package.paths()) {
        if (path.startsWith(u"xl/worksheets/") && path.endsWith(u".xml")) {
            return path;
        }
    }
    return std::nullopt;
}

} // namespace XlsxSheetLocator
