#pragma once

#include <QString>

class XmlInput;

// What the workbook part says that the reader needs: which sheet comes first
// and which date system the serial numbers count in.
struct XlsxWorkbookInfo {
    // The relationship id of the first sheet listed.
    QString firstSheetRelationship;
    bool date1904 = false;

    static XlsxWorkbookInfo parse(XmlInput& input);
};
