/*
 * Collects the relationships of a part and answers lookups by id or by type with an archive entry
 * name. Parsing appends in document order, and malformed XML ends it without an error, keeping
 * what came before. Lookups take the first match with a target and resolve that target at the time
 * of the call.
 */
#include "spreadsheet/XlsxRelationships.h"

#include "spreadsheet/XlsxNamespaces.h"
#include "spreadsheet/XmlPullScanner.h"

#include <QStringList>

namespace {

QString text(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

void XlsxRelationships::parse(XmlInput& input) {
    XmlPullScanner scanner(input, XlsxNamespaces::classify);
    std::string scratch;
    for (;;) {
        const XmlPullScanner::Token token = scanner.next();
        if (token == XmlPullScanner::Token::endOfDocument || token == XmlPullScanner::Token::malformed) {
            return;
        }
        if (token != XmlPullScanner::Token::startElement || scanner.localName() != "Relationship" ||
            !XlsxNamespaces::isRelationship(scanner.namespaceId())) {
            continue;
        }
        Relationship relationship;
        relationship.id = text(scanner.attributeValue("Id", scratch));
        relationship.type = text(scanner.attributeValue("Type", scratch));
        relationship.target = text(scanner.attributeValue("Target", scratch));
        // External targets lie outside the archive, so they are left out and no lookup can return
        // one.
        if (scanner.attributeValue("TargetMode", scratch) != "External") {
            relationships_.append(relationship);
        }
    }
}

QString XlsxRelationships::partForId(const QString& id) const {
    for (const Relationship& relationship : relationships_) {
        if (relationship.id == id && !relationship.target.isEmpty()) {
            return entryNameForTarget(relationship.target);
        }
    }
    return {};
}

QString XlsxRelationships::partForType(QStringView typeName) const {
    for (const Relationship& relationship : relationships_) {
        const QStringView type = relationship.type;
        // The character before the match must be a slash, so "styles" matches
        // ".../relationships/styles" but not ".../relationships/tablestyles". The size test comes
        // first to keep the index from going below zero.
        if (type.endsWith(typeName) && type.size() > typeName.size() &&
            type[type.size() - typeName.size() - 1] == u'/' && !relationship.target.isEmpty()) {
            return entryNameForTarget(relationship.target);
        }
    }
    return {};
}

QString XlsxRelationships::entryNameForTarget(const QString& target) {
    QStringList resolved;
    // A leading slash means the package root; other targets start from "xl/". So
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and "../a.xml" becomes "a.xml".
    const QString joined = target.startsWith(u'/') ? target : QStringLiteral("xl/") + target;
    for (const QString& segment : joined.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"..") {
            // A ".." at the root is dropped, so "../../a.xml" also gives "a.xml".
            if (!resolved.isEmpty()) {
                resolved.removeLast();
            }
        } else if (segment != u".") {
            resolved.append(segment);
        }
    }
    return resolved.join(u'/');
}
