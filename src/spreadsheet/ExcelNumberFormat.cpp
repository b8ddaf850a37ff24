/*
 * Trims a number's text and has PlainNumber format it, while text holding any non-ASCII character
 * comes back merely trimmed.
 */
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/PlainNumber.h"

namespace ExcelIO {

QString formatExcelNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const QChar ch : trimmed) {
        if (ch.unicode() >= 0x80) {
            return trimmed; // no number holds anything but ASCII
        }
    }
    // Only ASCII is left here, so toLatin1 loses nothing.
    const QByteArray ascii = trimmed.toLatin1();
    return PlainNumber::shown(std::string_view(ascii.constData(), static_cast<std::size_t>(ascii.size())));
}

} // namespace ExcelIO
