/*
 * Converts cell text to and from the form it has inside workbook XML. Two escapers follow the same
 * rules, one appending to a QString and one writing UTF-8 straight into a caller's buffer, so a
 * change to one must be made in the other. Unescaping undoes only the _xHHHH_ form and leaves
 * entities alone.
 */
#include "spreadsheet/XlsxText.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

bool isHexDigit(QChar ch) {
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

// The start of _xHHHH_ at position i.
bool isCodeEscapeAt(QStringView text, qsizetype i) {
    // The form is seven units long. Testing the length first keeps the reads up to i + 6 within
    // the text.
    if (i + 7 > text.size() || text[i] != u'_' || text[i + 1] != u'x' || text[i + 6] != u'_') {
        return false;
    }
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        if (!isHexDigit(text[k])) {
            return false;
        }
    }
    return true;
}

// Tab, line feed and carriage return are the only characters below 0x20 that XML 1.0 allows.
bool isForbiddenInXml(char16_t ch) {
    return (ch < 0x20 && ch != u'\t' && ch != u'\n' && ch != u'\r') || ch == 0xFFFE || ch == 0xFFFF;
}

QString codeEscape(char16_t ch) {
    return QString::asprintf("_x%04X_", static_cast<unsigned>(ch));
}

// ASCII that stands for itself in the escaped text.
constexpr std::array<bool, 128> makePlainAscii() {
    std::array<bool, 128> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[c] = true;
    }
    // The underscore is not plain because whether it needs escaping depends on the six units after
    // it.
    for (const char c : {'&', '<', '>', '"', '\'', '_'}) {
        plain[static_cast<unsigned char>(c)] = false;
    }
    plain['\t'] = plain['\n'] = plain['\r'] = true;
    return plain;
}

constexpr std::array<bool, 128> kPlainAscii = makePlainAscii();

using XlsxText::put;

char* putCodeEscape(char* out, char16_t ch) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out = put(out, "_x");
    // The highest digit comes first, so 0x0001 gives "_x0001_". Its seven bytes are the most a
    // single unit can take, which kMaxEscapedBytesPerUnit relies on.
    for (int shift = 12; shift >= 0; shift -= 4) {
        *out++ = kHex[(ch >> shift) & 0xF];
    }
    *out++ = '_';
    return out;
}

// The entity that stands for ch in XML text, or empty when ch needs none.
std::string_view xmlEntity(char16_t ch) {
    switch (ch) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'"':
        return "&quot;";
    case u'\'':
        return "&apos;";
    default:
        return {};
    }
}

char* putSpecialAscii(char* out, QStringView text, qsizetype i) {
    const char16_t ch = text[i].unicode();
    if (const std::string_view entity = xmlEntity(ch); !entity.empty()) {
        return put(out, entity);
    }
    if (ch == u'_') {
        // Only an underscore that starts a code form is escaped. A typed "_x0041_" becomes
        // "_x005F_x0041_", which unescape() turns back into "_x0041_" rather than "A".
        return isCodeEscapeAt(text, i) ? put(out, "_x005F_") : put(out, "_");
    }
    // What is left at this point are the control characters that XML forbids.
    return putCodeEscape(out, ch);
}

} // namespace

namespace XlsxText {

QString escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

void appendEscaped(QString& out, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (const std::string_view entity = xmlEntity(ch); !entity.empty()) {
            out += QLatin1StringView(entity.data(), qsizetype(entity.size()));
        } else if (isForbiddenInXml(ch)) {
            out += codeEscape(ch);
        } else if (ch == u'_' && isCodeEscapeAt(text, i)) {
            out += u"_x005F_";
        } else {
            out += QChar(ch);
        }
    }
}

char* writeEscapedUtf8(char* out, QStringView text) {
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t ch = units[i];
        if (ch < 0x80) {
            if (kPlainAscii[ch]) {
                *out++ = static_cast<char>(ch);
            } else {
                out = putSpecialAscii(out, text, i);
            }
        } else if (ch < 0x800) {
            *out++ = static_cast<char>(0xC0 | (ch >> 6));
            *out++ = static_cast<char>(0x80 | (ch & 0x3F));
        } else if (QChar::isHighSurrogate(ch) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            // The index moves on to the low surrogate here, so the pair is written once. D83D DE00
            // joins to 1F600 and gives the bytes F0 9F 98 80, four for two units.
            const char32_t code = QChar::surrogateToUcs4(ch, units[++i]);
            *out++ = static_cast<char>(0xF0 | (code >> 18));
            *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (QChar::isSurrogate(ch)) {
            *out++ = '?';
        } else if (isForbiddenInXml(ch)) {
            // Only 0xFFFE and 0xFFFF get here, as control characters were handled in the ASCII
            // branch.
            out = putCodeEscape(out, ch);
        } else {
            *out++ = static_cast<char>(0xE0 | (ch >> 12));
            *out++ = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

QString unescape(const QString& text) {
    if (!text.contains(u"_x")) {
        return text;
    }
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isCodeEscapeAt(text, i)) {
            out += QChar(static_cast<char16_t>(text.mid(i + 2, 4).toUInt(nullptr, 16)));
            // Together with the loop's own step this passes all seven units. The decoded character
            // is not examined again, so an underscore it yields cannot start another code form.
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool needsPreservedSpace(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\t') || text.startsWith(u' ') || text.endsWith(u' ');
}

} // namespace XlsxText
