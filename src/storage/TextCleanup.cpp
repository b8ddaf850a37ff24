#include "storage/TextCleanup.h"

#include <QTextBoundaryFinder>

namespace TextCleanup {

bool isInvisible(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0xAD || u == 0x061C || (u >= 0x200B && u <= 0x200F) ||
           (u >= 0x202A && u <= 0x202E) || (u >= 0x2060 && u <= 0x2064) || (u >= 0x2066 && u <= 0x2069) ||
           u == 0xFEFF;
}

QString withoutInvisible(const QString& text, LineBreaks lineBreaks)
{
    QString result = text;
    result.removeIf([lineBreaks](QChar c) {
        const bool lineBreak = c == u'\t' || c == u'\n' || c == u'\r';
        return isInvisible(c) && !(lineBreaks == LineBreaks::keep && lineBreak);
    });
    return result;
}

QString compacted(const QString& text)
{
    QString result = text;
    result.removeIf([](QChar c) { return c == u'*' || c.isSpace() || isInvisible(c); });
    return result;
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
