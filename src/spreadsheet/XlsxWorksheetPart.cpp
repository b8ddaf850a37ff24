#include "spreadsheet/XlsxWorksheetPart.h"

#include "spreadsheet/CellReference.h"
#include "spreadsheet/XlsxNamespaces.h"
#include "spreadsheet/XlsxText.h"

namespace {

void appendCell(QString& xml, int col, int row, const QString& text) {
    xml += u"<c r=\"";
    xml += CellReference::cellRef(col, row);
    xml += u"\" t=\"inlineStr\"><is><t";
    if (XlsxText::needsPreservedSpace(text)) {
        xml += u" xml:space=\"preserve\"";
    }
    xml += u'>';
    XlsxText::appendEscaped(xml, text);
    xml += u"</t></is></c>";
}

void appendMerges(QString& xml, const QStringList& merges) {
    if (merges.isEmpty()) {
        return;
    }
    xml += QStringLiteral("<mergeCells count=\"%1\">").arg(merges.size());
    for (const QString& range : merges) {
        xml += u"<mergeCell ref=\"";
        xml += XlsxText::escape(range);
        xml += u"\"/>";
    }
    xml += u"</mergeCells>";
}

// Room for the whole part up front, so the text is not copied as it grows.
qsizetype estimatedLength(const QList<QStringList>& rows) {
    constexpr qsizetype kCellMarkup = 56;
    constexpr qsizetype kRowMarkup = 24;
    qsizetype length = 256;
    for (const QStringList& row : rows) {
        length += kRowMarkup;
        for (const QString& text : row) {
            length += kCellMarkup + text.size();
        }
    }
    return length;
}

} // namespace

namespace XlsxWorksheetPart {

QByteArray build(const QList<QStringList>& rows, const QStringList& merges) {
    QString xml;
    xml.reserve(estimatedLength(rows));
    xml += QLatin1String(XlsxText::kDeclaration);
    xml += u"\n<worksheet xmlns=\"";
    xml += QLatin1String(XlsxNamespaces::kSpreadsheetMain);
    xml += u"\"><sheetData>";
    for (int i = 0; i < rows.size(); ++i) {
        xml += QStringLiteral("<row r=\"%1\">").arg(i + 1);
        const QStringList& row = rows[i];
        for (int j = 0; j < row.size(); ++j) {
            appendCell(xml, j, i, row[j]);
        }
        xml += u"</row>";
    }
    xml += u"</sheetData>";
    appendMerges(xml, merges);
    xml += u"</worksheet>";
    return xml.toUtf8();
}

} // namespace XlsxWorksheetPart
