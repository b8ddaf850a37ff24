#include "spreadsheet/XlsxSheetLocator.h"

#include <QXmlStreamReader>

namespace {

const QString kWorkbook = QStringLiteral("xl/workbook.xml");
const QString kWorkbookRels = QStringLiteral("xl/_rels/workbook.xml.rels");
const QString kDefaultSheet = QStringLiteral("xl/worksheets/sheet1.xml");

// The relationship id of the first <sheet> element (its r:id, whatever prefix
// the writer chose for the relationships namespace).
QString firstSheetRelationship(const QByteArray& workbookXml) {
    QXmlStreamReader reader(workbookXml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"sheet") {
            continue;
        }
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            if (attribute.name() == u"id" && !attribute.prefix().isEmpty()) {
                return attribute.value().toString();
            }
        }
        return {};
    }
    return {};
}

QString relationshipTarget(const QByteArray& relsXml, const QString& id) {
    QXmlStreamReader reader(relsXml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"Relationship" &&
            reader.attributes().value(QLatin1String("Id")) == id) {
            return reader.attributes().value(QLatin1String("Target")).toString();
        }
    }
    return {};
}

// Resolves a target against the "xl/" folder into an entry name. Only "." and
// ".." segments are folded; the result is a map key, never a file path.
QString entryNameForTarget(const QString& target) {
    QStringList resolved;
    const QString joined = target.startsWith(u'/') ? target : QStringLiteral("xl/") + target;
    for (const QString& segment : joined.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"..") {
            if (!resolved.isEmpty()) {
                resolved.removeLast();
            }
        } else if (segment != u".") {
            resolved.append(segment);
        }
    }
    return resolved.join(u'/');
}

std::optional<QString> anyWorksheet(const ZipReader::Entries& entries) {
    for (auto it = entries.keyBegin(); it != entries.keyEnd(); ++it) {
        if (it->startsWith(u"xl/worksheets/") && it->endsWith(u".xml")) {
            return *it;
        }
    }
    return std::nullopt;
}

} // namespace

namespace XlsxSheetLocator {

std::optional<QString> firstSheetPath(const ZipReader::Entries& entries) {
    const QString id = firstSheetRelationship(entries.value(kWorkbook));
    if (!id.isEmpty()) {
        const QString target = relationshipTarget(entries.value(kWorkbookRels), id);
        const QString path = entryNameForTarget(target);
        if (!target.isEmpty() && entries.contains(path)) {
            return path;
        }
    }
    if (entries.contains(kDefaultSheet)) {
        return kDefaultSheet;
    }
    return anyWorksheet(entries);
}

} // namespace XlsxSheetLocator
