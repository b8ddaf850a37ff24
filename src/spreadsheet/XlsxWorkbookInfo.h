#pragma once

#include <QList>
#include <QString>

class XmlInput;

// What the workbook part says that the reader needs: which sheets it lists,
// which one a spreadsheet program opens on, and which date system the serial
// numbers count in.
struct XlsxWorkbookInfo {
    struct Sheet {
        QString name;
        // The relationship id of the sheet's part.
        QString relationship;
    };

    // In the order the workbook lists them.
    QList<Sheet> sheets;
    // The sheet shown when the file is opened, as an index into sheets.
    int activeTab = 0;
    bool date1904 = false;

    static XlsxWorkbookInfo parse(XmlInput& input);
};
