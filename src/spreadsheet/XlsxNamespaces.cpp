/*
 * Folds the transitional and strict spreadsheet namespaces into one scanner id, gives package
 * relationships another, and lets elements without a namespace pass both tests, while unrecognised
 * namespaces pass neither.
 */
#include "spreadsheet/XlsxNamespaces.h"

#include "spreadsheet/XmlPullScanner.h"

namespace XlsxNamespaces {

int classify(std::string_view namespaceName) {
    if (namespaceName == kSpreadsheetMain || namespaceName == kStrictSpreadsheetMain) {
        return kSpreadsheetMl;
    }
    if (namespaceName == kRelationships) {
        return kPackageRelationships;
    }
    return XmlPullScanner::kOtherNamespace;
}

bool isSpreadsheetMl(int namespaceId) {
    return namespaceId == kSpreadsheetMl || namespaceId == XmlPullScanner::kNoNamespace;
}

bool isRelationship(int namespaceId) {
    return namespaceId == kPackageRelationships || namespaceId == XmlPullScanner::kNoNamespace;
}

} // namespace XlsxNamespaces
