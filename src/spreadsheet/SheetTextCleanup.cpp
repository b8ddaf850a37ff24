#include "spreadsheet/SheetTextCleanup.h"

namespace {

bool isRemoved(QChar ch) {
    switch (ch.unicode()) {
    case u'*':
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0xFEFF:
    case 0x2060:
        return true;
    default:
        return ch.isSpace();
    }
}

} // namespace

namespace SheetTextCleanup {

QString compact(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (!isRemoved(ch)) {
            out += ch;
        }
    }
    return out;
}

QString studentNumber(const QString& text) {
    QString number = compact(text);
    number.replace(QChar(0xFF0E), u'.');
    const qsizetype point = number.indexOf(u'.');
    return point < 0 ? number : number.left(point);
}

} // namespace SheetTextCleanup
