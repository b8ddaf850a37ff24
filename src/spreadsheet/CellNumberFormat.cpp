/*
 * Reduces a spreadsheet number format to a kind with a few settings, then uses it to turn a cell's
 * number into text. A format code is scanned into runs of date and time letters plus flags, and
 * the first match wins: date or time, then percent, then zero padding, else a default-made format.
 * A built-in id leads to the same kinds through a fixed mapping, without a scan. Showing a value
 * gives nullopt when the kind has no text of its own or the value does not fit it.
 */
#include "spreadsheet/CellNumberFormat.h"

#include "spreadsheet/SpreadsheetSerialDay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Kind = CellNumberFormat::Kind;

// One run of a date or time letter: y, m, d, h, s, or a for AM/PM.
struct DatePart {
    char letter;
    qsizetype length;
};

bool startsWithFolded(QStringView text, qsizetype at, QStringView word) {
    return text.sliced(at).startsWith(word, Qt::CaseInsensitive);
}

char foldedLetter(QChar ch) {
    const char16_t c = ch.unicode();
    // Setting bit 0x20 lowers A to Z; no other ASCII character turns into a letter by it, so
    // comparing the result with a lower-case letter is exact.
    return c < 0x80 ? static_cast<char>(c | 0x20) : '\0';
}

// [h], [mm], [ss]: a duration in the given unit.
bool isElapsedSection(QStringView inside) {
    // Checked first because inside[0] needs a character. Colours and conditions such as [Red] fail
    // on the first letter, mixed runs such as [hm] in the loop.
    if (inside.isEmpty()) {
        return false;
    }
    const char letter = foldedLetter(inside[0]);
    if (letter != 'h' && letter != 'm' && letter != 's') {
        return false;
    }
    for (const QChar ch : inside) {
        if (foldedLetter(ch) != letter) {
            return false;
        }
    }
    return true;
}

// The parts stay in the order of the code with the separators left out; isMinute() depends on
// that, as it judges an m by its neighbours.
struct Scan {
    std::vector<DatePart> parts;
    bool elapsed = false;
    bool percent = false;
    int decimals = 0;
};

Scan scanFirstSection(QStringView code) {
    Scan scan;
    bool afterPoint = false;
    bool exponent = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        const char letter = foldedLetter(ch);
        // Quoted, escaped and bracketed text is jumped over whole, so a semicolon seen here really
        // ends the section.
        if (ch == u';') {
            break;
        }
        if (ch == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            // An unclosed quote swallows the rest of the code: i lands past the end and the loop
            // stops.
            i = close < 0 ? code.size() : close;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i; // an escaped, padding or fill character
        } else if (ch == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            const qsizetype end = close < 0 ? code.size() : close;
            const QStringView inside = code.sliced(i + 1, end - i - 1);
            if (isElapsedSection(inside)) {
                scan.parts.push_back({foldedLetter(inside[0]), inside.size()});
                scan.elapsed = true;
            }
            i = end;
        } else if (startsWithFolded(code, i, u"am/pm") || startsWithFolded(code, i, u"a/p")) {
            scan.parts.push_back({'a', 1});
            // One less than the marker's length, as the loop's own ++i takes the last character.
            // Skipping the marker whole keeps the m's of "am/pm" from counting as months or
            // minutes.
            i += startsWithFolded(code, i, u"am/pm") ? 4 : 2;
        } else if (letter == 'a') {
            // aaa and aaaa name the weekday in Chinese and Japanese codes
            qsizetype end = i + 1;
            while (end < code.size() && foldedLetter(code[end]) == 'a') {
                ++end;
            }
            if (end - i >= 3) {
                scan.parts.push_back({'d', end - i});
            }
            i = end - 1;
        } else if (startsWithFolded(code, i, u"general")) {
            // Skipped as a word, or its g and e would count as year letters and make the format a
            // date.
            i += 6;
        } else if (letter == 'e' && i + 1 < code.size() && (code[i + 1] == u'+' || code[i + 1] == u'-')) {
            // In "0.00E+00" this keeps the e from counting as a year and stops the count of
            // decimals at 2.
            exponent = true;
        } else if (letter == 'y' || letter == 'm' || letter == 'd' || letter == 'h' || letter == 's' ||
                   letter == 'e' || letter == 'g') {
            qsizetype end = i + 1;
            while (end < code.size() && foldedLetter(code[end]) == letter) {
                ++end;
            }
            // e (the era's year) and g (the era) count as the year.
            scan.parts.push_back({letter == 'e' || letter == 'g' ? 'y' : letter, end - i});
            i = end - 1;
        } else if (ch == u'%') {
            scan.percent = true;
        } else if (ch == u'.') {
            afterPoint = true;
        } else if (afterPoint && !exponent && (ch == u'0' || ch == u'#' || ch == u'?')) {
            // Optional digits count like fixed ones, so "0.0#%" gives 2 decimals.
            ++scan.decimals;
        }
    }
    return scan;
}

// An m right after an hour or right before a second counts minutes; any
// other m, and every mmm or longer, is the month.
bool isMinute(const std::vector<DatePart>& parts, std::size_t at) {
    // In "yyyy-mm-dd hh:mm" the first m stands between y and d and is the month; the second
    // follows h and is minutes.
    if (parts[at].length >= 3) {
        return false;
    }
    return (at > 0 && parts[at - 1].letter == 'h') || (at + 1 < parts.size() && parts[at + 1].letter == 's');
}

QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

QString clockText(qint64 hours, int minutes, int seconds) {
    // Hours of three or more digits are kept whole, since the padding only ever adds zeros.
    // Seconds appear only when they are not 0.
    QString text = twoDigits(static_cast<int>(hours)) + u':' + twoDigits(minutes);
    if (seconds != 0) {
        text += u':' + twoDigits(seconds);
    }
    return text;
}

QString dayText(const QDate& date) {
    return date.toString(Qt::ISODate);
}

std::optional<QString> elapsedText(double value) {
    // The upper bound keeps the hours, at most 240,000,000, within the int that clockText() casts
    // them to.
    if (!std::isfinite(value) || value < 0 || value >= 1e7) {
        return std::nullopt;
    }
    // Rounded to whole seconds before splitting, so 59.9999 seconds carries into the minute. A
    // value of 1.5 gives 129600 seconds, shown as "36:00" whichever unit the code had in brackets.
    const qint64 seconds = std::llround(value * 86400);
    return clockText(seconds / 3600, static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

// Rounded as the spreadsheet program rounds what it shows: to 15 significant
// digits first, then half away from zero.
QString percentText(double value, int decimals) {
    char buffer[40];
    // 1.005 * 100 is slightly below 100.5 in binary; 15 digits bring back 100.5, which rounds to
    // "101%" at 0 decimals instead of "100%".
    std::snprintf(buffer, sizeof buffer, "%.15g", value * 100);
    const double shown = std::strtod(buffer, nullptr);
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(shown * scale) / scale;
    if (rounded == 0) {
        rounded = 0; // no "-0%"
    }
    return QString::number(rounded, 'f', decimals) + u'%';
}

// "00", "000", "00000000": a class numbered 01 to 50 keeps its zeros this
// way, the cells holding 1 to 50.
int paddedWidth(QStringView code) {
    // Without a semicolon indexOf() gives -1, and left(-1) is the whole code.
    const QStringView section = code.left(code.indexOf(u';'));
    const bool zerosOnly = section.size() >= 2 &&
                           std::all_of(section.begin(), section.end(), [](QChar ch) { return ch == u'0'; });
    return zerosOnly ? static_cast<int>(section.size()) : 0;
}

std::optional<QString> paddedText(double value, int width) {
    // Written as a negated range so that NaN, which fails each comparison, is refused too. Below
    // 1e15 a whole double converts to qint64 exactly.
    if (!(value >= 0 && value < 1e15) || value != std::floor(value)) {
        return std::nullopt;
    }
    // With width 3, 7 becomes "007" while 1234 stays "1234".
    return QString::number(static_cast<qint64>(value)).rightJustified(width, u'0');
}

} // namespace

CellNumberFormat CellNumberFormat::fromCode(QStringView code) {
    const Scan scan = scanFirstSection(code);
    bool date = false;
    bool time = false;
    for (std::size_t i = 0; i < scan.parts.size(); ++i) {
        const char letter = scan.parts[i].letter;
        // A bracketed duration anywhere in the section turns each m into minutes, even without an
        // h or s beside it.
        const bool minute = letter == 'm' && (scan.elapsed || isMinute(scan.parts, i));
        if (letter == 'y' || letter == 'd' || (letter == 'm' && !minute)) {
            date = true;
        } else {
            time = true;
        }
    }
    if (date || time) {
        // A duration part has already set time, so together with a date the kind is dateTime, for
        // which show() does not read the elapsed flag.
        return {date && time ? Kind::dateTime : date ? Kind::date : Kind::time, scan.elapsed && !date, 0};
    }
    if (scan.percent) {
        // Reached only without date or time letters. The cap bounds the length of the text and the
        // power of ten in percentText().
        return {Kind::percent, false, std::min(scan.decimals, 30)};
    }
    if (const int width = paddedWidth(code); width > 0) {
        return {Kind::padded, false, 0, std::min(width, 30)};
    }
    return {};
}

CellNumberFormat CellNumberFormat::builtIn(int id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57 ||
        id == 58) {
        return {Kind::date, false, 0};
    }
    // Id 46 is left out of these ranges because it alone is a duration, handled in the switch
    // below.
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || id == 45 || id == 47 || id == 55 || id == 56) {
        return {Kind::time, false, 0};
    }
    switch (id) {
    case 22:
        return {Kind::dateTime, false, 0};
    case 46:
        return {Kind::time, true, 0};
    case 9:
        return {Kind::percent, false, 0};
    case 10:
        return {Kind::percent, false, 2};
    default:
        return {};
    }
}

std::optional<QString> CellNumberFormat::show(double value, bool date1904) const {
    switch (kind) {
    case Kind::general:
        return std::nullopt;
    case Kind::percent:
        return std::isfinite(value) ? std::optional(percentText(value, decimals)) : std::nullopt;
    case Kind::padded:
        return paddedText(value, width);
    case Kind::date: {
        const auto date = SpreadsheetSerialDay::toDate(value, date1904);
        return date ? std::optional(dayText(*date)) : std::nullopt;
    }
    case Kind::time: {
        // A duration may pass 24 hours, so it is worked out from the number itself and not through
        // a time of day.
        if (elapsed) {
            return elapsedText(value);
        }
        const auto time = SpreadsheetSerialDay::toTime(value);
        return time ? std::optional(clockText(time->hour(), time->minute(), time->second())) : std::nullopt;
    }
    case Kind::dateTime: {
        const auto moment = SpreadsheetSerialDay::toDateTime(value, date1904);
        if (!moment) {
            return std::nullopt;
        }
        // openpyxl and pandas write every date as a moment at midnight: the
        // cell holds a day, such as a birthday or an exam's date.
        if (moment->time == QTime(0, 0)) {
            return dayText(moment->date);
        }
        return dayText(moment->date) + u' ' +
               clockText(moment->time.hour(), moment->time.minute(), moment->time.second());
    }
    }
    // Each case above returns, so this is reached only if kind holds none of the listed values.
    return std::nullopt;
}
