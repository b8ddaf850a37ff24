/*
 * Picks worksheet parts by trying ever weaker evidence: the active tab, the first listed sheet,
 * the customary path, then whatever file lies in the worksheets folder. A listed sheet counts only
 * when its relationship leads to an entry the archive holds. Sheets found without the list have an
 * empty name.
 */
#include "spreadsheet/XlsxSheetLocator.h"

#include "spreadsheet/XlsxPackage.h"
#include "spreadsheet/XlsxRelationships.h"
#include "spreadsheet/XlsxWorkbookInfo.h"

namespace {

// The listed sheet's part; none when the archive lacks it.
std::optional<XlsxSheetLocator::Located> listedSheetPart(const XlsxPackage& package,
                                                         const XlsxRelationships& relationships,
                                                         const XlsxWorkbookInfo::Sheet& sheet) {
    if (sheet.relationship.isEmpty()) {
        return std::nullopt;
    }
    const QString path = relationships.partForId(sheet.relationship);
    if (path.isEmpty() || !package.contains(path)) {
        return std::nullopt;
    }
    return XlsxSheetLocator::Located{path, sheet.name};
}

} // namespace

namespace XlsxSheetLocator {

std::optional<Located> sheetToRead(const XlsxPackage& package, const XlsxWorkbookInfo& workbook,
                                   const XlsxRelationships& relationships) {
    // Only the upper bound is tested here, because XlsxWorkbookInfo::parse() keeps the tab from
    // being negative.
    if (workbook.activeTab < workbook.sheets.size()) {
        if (auto active = listedSheetPart(package, relationships, workbook.sheets[workbook.activeTab])) {
            return active;
        }
    }
    if (!workbook.sheets.isEmpty()) {
        if (auto first = listedSheetPart(package, relationships, workbook.sheets.first())) {
            return first;
        }
    }
    const QString defaultSheet = QStringLiteral("xl/worksheets/sheet1.xml");
    if (package.contains(defaultSheet)) {
        return Located{defaultSheet, {}};
    }
    // The paths are sorted as text, not by number, so "sheet10.xml" would be taken before
    // "sheet2.xml".
    for (const QString& path : package.paths()) {
        if (path.startsWith(u"xl/worksheets/") && path.endsWith(u".xml")) {
            return Located{path, {}};
        }
    }
    return std::nullopt;
}

QList<Located> otherSheets(const XlsxPackage& package, const XlsxWorkbookInfo& workbook,
                           const XlsxRelationships& relationships, const Located& read) {
    QList<Located> others;
    for (const XlsxWorkbookInfo::Sheet& sheet : workbook.sheets) {
        // The sheet already read is recognised by its path, since one found without the workbook's
        // list has no name to compare.
        if (auto listed = listedSheetPart(package, relationships, sheet);
            listed && listed->path != read.path) {
            others.append(*std::move(listed));
        }
    }
    return others;
}

} // namespace XlsxSheetLocator
