#pragma once

#include <QByteArray>
#include <QStringList>

class XmlInput;
class XmlPullScanner;

// Reads the shared-strings table of a workbook: one text per item, rich-text
// runs joined, phonetic guides left out.
class SharedStringParser {
public:
    // The items of a whole part held in memory; throws ExcelIOError when it is
    // not UTF-8.
    void parse(const QByteArray& xml);
    // The items as the part is read; the caller checks the input's end.
    void parse(XmlInput& input);

    const QStringList& items() const { return items_; }

private:
    void reserveFor(const XmlPullScanner& scanner);

    QStringList items_;
};
