/*
 * Gives import tests sheet files on disk and turns exported workbooks back into rows of text.
 * SetUp runs the grades fixture first and then fixes the clock and the preferred stage, so results
 * do not hang on the day of the run. A workbook is read back by a python3 script that prints JSON,
 * from which the Sheet is filled.
 */
#pragma once

#include "ExternalTool.h"
#include "GradesFixture.h"
#include "platform/Clock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// Grade sheets written as files for the imports, and exported workbooks read
// back by python3's zipfile and XML modules.
class GradeSheetFixture : public GradesFixture {
protected:
    void SetUp() override
    {
        GradesFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        SubjectCatalog::setPreferredStage(SchoolStage::Junior);
    }

    // Written as UTF-8 without a byte order mark. A second call with the same name replaces the
    // first file.
    QString file(const QString& text, const QString& name = QStringLiteral("sheet.csv"))
    {
        const QString path = files.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toUtf8());
        return path;
    }

    struct Sheet {
        QString name;
        QList<QStringList> rows;
    };

    static Sheet readBack(const QString& path)
    {
        // The column comes from the cell reference, so AB3 gives 1*26+2 = 28, and skipped columns
        // become empty strings. Text is taken from t elements, so a bare number would read as
        // empty. A book with more than one sheet fails the script.
        const ToolResult python = runTool(
            "python3",
            {"-c",
             "import sys,json,re,zipfile\n"
             "from xml.dom import minidom\n"
             "z=zipfile.ZipFile(sys.argv[1])\n"
             "assert z.testzip() is None\n"
             "sheets=minidom.parseString(z.read('xl/workbook.xml')).getElementsByTagName('sheet')\n"
             "assert len(sheets)==1\n"
             "rows=[]\n"
             "for r in minidom.parseString(z.read('xl/worksheets/sheet1.xml')).getElementsByTagName('row'):\n"
             "  row=[]\n"
             "  for c in r.getElementsByTagName('c'):\n"
             "    col=0\n"
             "    for ch in re.match('[A-Z]+',c.getAttribute('r')).group(0): col=col*26+ord(ch)-64\n"
             "    row+=['']*(col-1-len(row))\n"
             "    row.append(''.join(t.firstChild.data if t.firstChild else '' for t in c.getElementsByTagName('t')))\n"
             "  rows.append(row)\n"
             "print(json.dumps({'name':sheets[0].getAttribute('name'),'rows':rows}))",
             path});
        EXPECT_EQ(python.exitCode, 0) << python.output.constData();
        const QJsonObject sheet = QJsonDocument::fromJson(python.output).object();
        Sheet read{sheet["name"].toString(), {}};
        for (const QJsonValue& row : sheet["rows"].toArray()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray()) {
                cells.append(cell.toString());
            }
            read.rows.append(cells);
        }
        return read;
    }

    // Makes an expected row as long as the one read; a longer row is returned unchanged.
    static QStringList padded(QStringList cells, qsizetype size)
    {
        while (cells.size() < size) {
            cells.append(QString());
        }
        return cells;
    }

    static QString fileName(const QString& path) { return path.section('/', -1); }

    QTemporaryDir files;
};
