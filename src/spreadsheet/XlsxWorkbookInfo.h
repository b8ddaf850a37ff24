#pragma once

#include <QList>
#include <QString>

class XmlInput;

// What the workbook part says that the reader needs: which sheets it lists,
// which one a spreadsheet program opens on, which date system the serial
// numbers count in, and whether its formulas' values can be trusted.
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
    // calcPr's fullCalcOnLoad: the writer left every formula to be computed
    // when the workbook is opened, so no value it stored is a result.
    bool resultsStale = false;

    static XlsxWorkbookInfo parse(XmlInput& input);
};
