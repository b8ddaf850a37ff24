/*
 * Converts between 0-based column and row positions and A1 references, counting the letters from 1
 * because none of them stands for zero.
 */
#include "spreadsheet/CellReference.h"

namespace CellReference {

QString cellRef(int col, int row) {
    QString letters;
    for (int n = col + 1; n > 0; n = (n - 1) / 26) {
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return letters + QString::number(row + 1);
}

std::optional<int> columnIndex(QStringView reference) {
    int number = 0;
    for (const QChar ch : reference) {
        if (!ch.isLetter()) {
            break;
        }
        const char16_t upper = ch.toUpper().unicode();
        if (upper < u'A' || upper > u'Z') {
            return std::nullopt;
        }
        // "AB10" gives 1 for A, then 1 * 26 + 2 = 28 for B, so index 27.
        number = number * 26 + (upper - u'A' + 1);
        if (number > kLastColumn + 1) {
            return std::nullopt;
        }
    }
    return number > 0 ? number - 1 : 0;
}

} // namespace CellReference
