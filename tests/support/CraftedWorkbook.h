#pragma once

#include "spreadsheet/ZipWriter.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// Workbooks as teachers get them from other programs, written part by part:
// several sheets, one of them active, cells as XML and merged ranges.
struct CraftedSheet {
    QString name;
    // The <row> elements of its sheetData, without namespace prefixes.
    QString rowsXml;
    // Merged ranges such as "C3:C5".
    QStringList merges = {};
};

// `recalculateOnOpen` marks the workbook as XlsxWriter does: every formula to
// be computed when it is opened.
inline QByteArray craftedWorkbook(const QList<CraftedSheet>& sheets, int activeTab = 0,
                                  bool recalculateOnOpen = false)
{
    const QString main = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    QString listed;
    QString relationships;
    ZipWriter zip;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const QString id = QString::number(i + 1);
        listed += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>").arg(sheets[i].name, id);
        relationships += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/"
                                        "officeDocument/2006/relationships/worksheet\" "
                                        "Target=\"worksheets/sheet%1.xml\"/>")
                             .arg(id);
        QString merges;
        for (const QString& range : sheets[i].merges) {
            merges += QStringLiteral("<mergeCell ref=\"%1\"/>").arg(range);
        }
        if (!merges.isEmpty()) {
            merges = QStringLiteral("<mergeCells count=\"%1\">").arg(sheets[i].merges.size()) + merges +
                     QStringLiteral("</mergeCells>");
        }
        zip.add(QStringLiteral("xl/worksheets/sheet%1.xml").arg(id),
                (QStringLiteral("<worksheet xmlns=\"%1\"><sheetData>").arg(main) + sheets[i].rowsXml +
                 QStringLiteral("</sheetData>") + merges + QStringLiteral("</worksheet>"))
                    .toUtf8());
    }
    zip.add(QStringLiteral("xl/workbook.xml"),
            (QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/"
                            "2006/relationships\"><bookViews><workbookView activeTab=\"%2\"/></bookViews><sheets>")
                 .arg(main)
                 .arg(activeTab) +
             listed + QStringLiteral("</sheets>") +
             (recalculateOnOpen ? QStringLiteral("<calcPr fullCalcOnLoad=\"1\"/>") : QString()) +
             QStringLiteral("</workbook>"))
                .toUtf8());
    // Style 1 is the built-in date-and-time format of "@" cells.
    zip.add(QStringLiteral("xl/styles.xml"),
            QStringLiteral("<styleSheet xmlns=\"%1\"><cellXfs count=\"2\"><xf numFmtId=\"0\"/>"
                           "<xf numFmtId=\"22\"/></cellXfs></styleSheet>")
                .arg(main)
                .toUtf8());
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"),
            (QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">") +
             relationships + QStringLiteral("</Relationships>"))
                .toUtf8());
    return std::move(zip).finalize();
}

// One row of inline-string cells in order from column A; a cell written
// "#123" is a number cell holding 123, one written "@46331.5" a date-and-time
// cell holding that serial, one written "=SUM(B2:C2)" a formula without its
// result (as scripts and web exports write them), an empty one is left out.
inline QString craftedRow(int row, const QStringList& cells)
{
    QString xml = QStringLiteral("<row r=\"%1\">").arg(row);
    for (qsizetype c = 0; c < cells.size(); ++c) {
        if (cells[c].isEmpty()) {
            continue;
        }
        const QString ref = QString(QChar(u'A' + int(c))) + QString::number(row);
        if (cells[c].startsWith(u'=')) {
            xml += QStringLiteral("<c r=\"%1\"><f>%2</f></c>").arg(ref, cells[c].mid(1));
        } else if (cells[c].startsWith(u'@')) {
            xml += QStringLiteral("<c r=\"%1\" s=\"1\"><v>%2</v></c>").arg(ref, cells[c].mid(1));
        } else if (cells[c].startsWith(u'#')) {
            xml += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, cells[c].mid(1));
        } else {
            xml += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, cells[c]);
        }
    }
    return xml + QStringLiteral("</row>");
}

// Writes bytes to a file, for the imports that read from a path.
inline QString writtenFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
    return path;
}
