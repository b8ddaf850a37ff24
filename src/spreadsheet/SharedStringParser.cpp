#include "spreadsheet/SharedStringParser.h"

#include "spreadsheet/XlsxText.h"

#include <QXmlStreamReader>

void SharedStringParser::parse(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    QString current;
    bool inT = false;
    int phoneticDepth = 0; // inside <rPh>: a reading aid, not part of the text
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QStringView name = reader.qualifiedName();
            if (name == u"si") {
                current.clear();
            } else if (name == u"t") {
                inT = true;
            } else if (name == u"rPh") {
                ++phoneticDepth;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (inT && phoneticDepth == 0) {
                current += reader.text();
            }
            break;
        case QXmlStreamReader::EndElement: {
            const QStringView name = reader.qualifiedName();
            if (name == u"t") {
                inT = false;
            } else if (name == u"rPh") {
                --phoneticDepth;
            } else if (name == u"si") {
                items_.append(XlsxText::unescape(current));
            }
            break;
        }
        default:
            break;
        }
    }
}
