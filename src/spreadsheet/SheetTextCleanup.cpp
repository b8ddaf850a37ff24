#include "spreadsheet/SheetTextCleanup.h"

#include "storage/TextCleanup.h"

namespace SheetTextCleanup {

QString compact(const QString& text)
{
    return TextCleanup::compacted(text);
}

QString studentNumber(const QString& text)
{
    QString number = compact(text);
    number.replace(QChar(0xFF0E), u'.');
    const qsizetype point = number.indexOf(u'.');
    return point < 0 ? number : number.left(point);
}

} // namespace SheetTextCleanup
