#include "spreadsheet/ExcelIO.h"

#include <QLocale>
#include <cmath>

namespace {

// Optional sign, digits, optional fraction, optional exponent: no "inf",
// "nan" or hexadecimal forms.
bool isPlainNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto digitsFrom = [&](qsizetype& at) {
        const qsizetype start = at;
        while (at < n && text[at] >= u'0' && text[at] <= u'9') {
            ++at;
        }
        return at - start;
    };
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    qsizetype mantissaDigits = digitsFrom(i);
    if (i < n && text[i] == u'.') {
        ++i;
        mantissaDigits += digitsFrom(i);
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            ++i;
        }
        if (digitsFrom(i) == 0) {
            return false;
        }
    }
    return i == n;
}

} // namespace

namespace ExcelIO {

QString formatExcelNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!isPlainNumber(trimmed)) {
        return trimmed;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) >= 1e15) {
        return trimmed;
    }
    const double nearest = std::round(value);
    if (std::fabs(value - nearest) > 1e-6) {
        return trimmed;
    }
    return QString::number(static_cast<qint64>(nearest));
}

} // namespace ExcelIO
