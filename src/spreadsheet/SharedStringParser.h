#pragma once

#include <QByteArray>
#include <QStringList>

// Reads the shared-strings table of a workbook: one text per item, rich-text
// runs joined, phonetic guides left out.
class SharedStringParser {
public:
    void parse(const QByteArray& xml);
    const QStringList& items() const { return items_; }

private:
    QStringList items_;
};
