#include "storage/TextCleanup.h"

#include <QTextBoundaryFinder>
#include <functional>

namespace TextCleanup {

namespace {

// Emoji and the marks that finish one (a variation selector, a skin tone).
bool isPictographic(char32_t c)
{
    return (c >= 0x2600 && c <= 0x27BF) || (c >= 0x1F000 && c <= 0x1FAFF) || c == 0xFE0F;
}

char32_t codePointEndingAt(const QString& text, qsizetype i)
{
    if (i >= 1 && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate()) {
        return QChar::surrogateToUcs4(text.at(i - 1), text.at(i));
    }
    return i >= 0 ? text.at(i).unicode() : 0;
}

char32_t codePointStartingAt(const QString& text, qsizetype i)
{
    if (i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
        return QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    }
    return i < text.size() ? text.at(i).unicode() : 0;
}

// A zero-width joiner between two emoji makes them one (a family, a
// profession): it belongs to the emoji, not to the text around it.
bool joinsEmoji(const QString& text, qsizetype i)
{
    return text.at(i) == QChar(0x200D) && isPictographic(codePointEndingAt(text, i - 1)) &&
           isPictographic(codePointStartingAt(text, i + 1));
}

QString without(const QString& text, const std::function<bool(QChar)>& dropped)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!dropped(text.at(i)) || joinsEmoji(text, i)) {
            result.append(text.at(i));
        }
    }
    return result;
}

} // namespace

bool isInvisible(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0xAD || u == 0x061C || (u >= 0x200B && u <= 0x200F) ||
           (u >= 0x202A && u <= 0x202E) || (u >= 0x2060 && u <= 0x2064) || (u >= 0x2066 && u <= 0x2069) ||
           u == 0xFEFF;
}

QString withoutInvisible(const QString& text, LineBreaks lineBreaks)
{
    return without(text, [lineBreaks](QChar c) {
        const bool lineBreak = c == u'\t' || c == u'\n' || c == u'\r';
        return isInvisible(c) && !(lineBreaks == LineBreaks::keep && lineBreak);
    });
}

QString compacted(const QString& text)
{
    return without(text, [](QChar c) { return c == u'*' || c.isSpace() || isInvisible(c); });
}

int characterCount(const QString& text)
{
    if (text.isEmpty()) {
        return 0;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1) {
        ++count;
    }
    return count;
}

bool canonicallyEqual(const QString& a, const QString& b)
{
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

std::optional<QString> nonempty(const QString& text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

QString nonemptyOrNull(const QString& text)
{
    return nonempty(text).value_or(QString());
}

QString joinedNonblank(const QStringList& texts, const QString& separator)
{
    QStringList kept;
    for (const QString& text : texts) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty()) {
            kept.append(trimmed);
        }
    }
    return kept.join(separator);
}

bool isNullOrEmpty(const std::optional<QString>& text)
{
    return !text || text->isEmpty();
}

QString firstCharacters(const QString& text, int count)
{
    if (count <= 0) {
        return QString();
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int taken = 0;
    qsizetype end = 0;
    while (taken < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1) {
            return text;
        }
        end = next;
        ++taken;
    }
    return text.left(end);
}

QString asciiDigits(const QString& text)
{
    // Full-width forms sit 0xFEE0 above their ASCII twins.
    constexpr char16_t kOffset = 0xFEE0;
    QString result = text;
    for (QChar& c : result) {
        const char16_t unit = c.unicode();
        if ((unit >= u'０' && unit <= u'９') || unit == u'．' || unit == u'＋' || unit == u'－') {
            c = QChar(char16_t(unit - kOffset));
        }
    }
    return result;
}

std::optional<qint64> typedInteger(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype start = 0;
    if (!trimmed.isEmpty() && (trimmed.front() == u'+' || trimmed.front() == u'-')) {
        start = 1;
    }
    if (start == trimmed.size()) {
        return std::nullopt;
    }
    for (qsizetype i = start; i < trimmed.size(); ++i) {
        if (trimmed.at(i) < u'0' || trimmed.at(i) > u'9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

} // namespace TextCleanup
