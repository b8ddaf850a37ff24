#include "spreadsheet/XlsxText.h"

namespace {

bool isHexDigit(QChar ch) {
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

// The start of _xHHHH_ at position i.
bool isCodeEscapeAt(const QString& text, qsizetype i) {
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

bool isForbiddenInXml(char16_t ch) {
    return (ch < 0x20 && ch != u'\t' && ch != u'\n' && ch != u'\r') || ch == 0xFFFE || ch == 0xFFFF;
}

QString codeEscape(char16_t ch) {
    return QString::asprintf("_x%04X_", static_cast<unsigned>(ch));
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
        switch (ch) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'\'':
            out += u"&apos;";
            break;
        default:
            if (isForbiddenInXml(ch)) {
                out += codeEscape(ch);
            } else if (ch == u'_' && isCodeEscapeAt(text, i)) {
                out += u"_x005F_";
            } else {
                out += QChar(ch);
            }
        }
    }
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
