#include "spreadsheet/SheetTextCleanup.h"

#include "storage/StudentNumber.h"
#include "storage/TextCleanup.h"

namespace SheetTextCleanup {

QString compact(const QString& text)
{
    return TextCleanup::compacted(text);
}

QString studentNumber(const QString& text)
{
    return TextCleanup::asciiDigits(StudentNumber::cleaned(text));
}

} // namespace SheetTextCleanup
