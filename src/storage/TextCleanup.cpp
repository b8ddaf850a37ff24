#include "storage/TextCleanup.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace TextCleanup {

namespace {

// Emoji and the marks that finish one (a variation selector, a skin tone):
// the pictographs of the two emoji blocks and those scattered among the
// symbols (the arrows of 🙂‍↔️, the black square of 🐈‍⬛).
bool isPictographic(char32_t c)
{
    static constexpr std::pair<char32_t, char32_t> ranges[] = {
        {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C}, {0x2049, 0x2049}, {0x2122, 0x2122},
        {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21A9, 0x21AA}, {0x231A, 0x231B}, {0x2328, 0x2328},
        {0x2388, 0x2388},   {0x23CF, 0x23CF},   {0x23E9, 0x23F3}, {0x23F8, 0x23FA}, {0x24C2, 0x24C2},
        {0x25AA, 0x25AB},   {0x25B6, 0x25B6},   {0x25C0, 0x25C0}, {0x25FB, 0x25FE}, {0x2600, 0x27BF},
        {0x2934, 0x2935},   {0x2B05, 0x2B07},   {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
        {0x3030, 0x3030},   {0x303D, 0x303D},   {0x3297, 0x3297}, {0x3299, 0x3299}, {0xFE0F, 0xFE0F},
        {0x1F000, 0x1FAFF}, {0x1FC00, 0x1FFFD},
    };
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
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

qsizetype unitsOf(char32_t c)
{
    return QChar::requiresSurrogates(c) ? 2 : 1;
}

bool inRanges(char32_t c, std::initializer_list<std::pair<char32_t, char32_t>> ranges)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

bool isMongolianSelector(char32_t c)
{
    return (c >= 0x180B && c <= 0x180D) || c == 0x180F;
}

bool isVariationSelector(char32_t c)
{
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || isMongolianSelector(c);
}

// The Han characters, whose ideographic variation selectors pick a glyph.
bool isIdeograph(char32_t c)
{
    return inRanges(c, {{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0x20000, 0x3FFFF}});
}

// Whether `selector` after `base` chooses a form of it, as Unicode's
// variation sequences do: the text or emoji look of an emoji (of a digit, #
// or * only in a keycap, that is with U+20E3 after it), a glyph of a Han
// character, a standardized form of a mathematical symbol, of CJK punctuation
// or of a letter of the few scripts that have them, or a Mongolian letter's
// positional form (its free variation selectors). After anything else (a
// Latin letter, a digit, a space, another selector, nothing) it changes no
// glyph and only makes two texts differ.
bool varies(char32_t base, char32_t selector, char32_t next)
{
    if (isVariationSelector(base) || base == 0) {
        return false;
    }
    if (isMongolianSelector(selector)) {
        return base >= 0x1800 && base <= 0x18AF;
    }
    if (selector == 0xFE0E || selector == 0xFE0F) {
        const bool keycapBase = (base >= u'0' && base <= u'9') || base == u'#' || base == u'*';
        return keycapBase ? next == 0x20E3 : isPictographic(base);
    }
    if (selector >= 0xE0100) {
        return isIdeograph(base);
    }
    return isIdeograph(base) || inRanges(base, {{0x1000, 0x109F},
                                                {0x2018, 0x201D},
                                                {0x2200, 0x22FF},
                                                {0x2A00, 0x2AFF},
                                                {0x3000, 0x303F},
                                                {0xA840, 0xA87F},
                                                {0xA9E0, 0xA9FF},
                                                {0xAA60, 0xAA7F},
                                                {0xFF01, 0xFF1F},
                                                {0x10AC0, 0x10AFF},
                                                {0x13000, 0x1345F}});
}

// A zero-width joiner between two emoji makes them one (a family, a
// profession): it belongs to the emoji, not to the text around it.
bool joinsEmoji(const QString& text, qsizetype i, char32_t previous)
{
    return text.at(i) == QChar(0x200D) && isPictographic(previous) &&
           isPictographic(codePointStartingAt(text, i + 1));
}

// The length in UTF-16 units of the tag characters that make the black flag
// at `i - 1` a subdivision flag (England, Scotland, Wales): one or more tag
// letters closed by the cancel tag. Zero when none follows: stray tag
// characters belong to no emoji.
qsizetype flagTagsAt(const QString& text, qsizetype i)
{
    constexpr char32_t kBlackFlag = 0x1F3F4;
    constexpr char32_t kCancelTag = 0xE007F;
    if (codePointEndingAt(text, i - 1) != kBlackFlag) {
        return 0;
    }
    qsizetype end = i;
    while (end < text.size()) {
        const char32_t c = codePointStartingAt(text, end);
        if (c == kCancelTag) {
            return end > i ? end + 2 - i : 0;
        }
        if (c < 0xE0020 || c > 0xE007E) {
            return 0;
        }
        end += 2;
    }
    return 0;
}

// The text without what `dropped` names, and without a variation selector
// that varies nothing it follows once the rest is gone.
QString without(const QString& text, const std::function<bool(char32_t)>& dropped, LineBreaks lineBreaks)
{
    QString result;
    result.reserve(text.size());
    char32_t lastKept = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = codePointStartingAt(text, i);
        const qsizetype units = unitsOf(c);
        if (const qsizetype tags = flagTagsAt(text, i); tags > 0) {
            result.append(QStringView(text).sliced(i, tags));
            lastKept = codePointEndingAt(text, i + tags - 1);
            i += tags;
            continue;
        }
        const bool kept = isVariationSelector(c) ? varies(lastKept, c, codePointStartingAt(text, i + units))
                                                 : !dropped(c) || joinsEmoji(text, i, lastKept);
        if (kept) {
            result.append(QStringView(text).sliced(i, units));
            lastKept = c;
        } else if (lineBreaks == LineBreaks::keep && (c == 0x2028 || c == 0x2029)) {
            // A line or paragraph separator still parts two lines.
            result.append(QLatin1Char('\n'));
            lastKept = u'\n';
        }
        i += units;
    }
    return result;
}

} // namespace

bool isInvisible(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x034F || c == 0x061C || c == 0x115F ||
           c == 0x1160 || c == 0x17B4 || c == 0x17B5 || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || c == 0xFEFF ||
           c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0x1BCA0 && c <= 0x1BCA3) ||
           (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF && !isVariationSelector(c));
}

QString withoutInvisible(const QString& text, LineBreaks lineBreaks)
{
    return without(
        text,
        [lineBreaks](char32_t c) {
            const bool lineBreak = c == u'\t' || c == u'\n' || c == u'\r';
            return isInvisible(c) && !(lineBreaks == LineBreaks::keep && lineBreak);
        },
        lineBreaks);
}

QString cleanedName(const QString& text)
{
    return withoutInvisible(text).trimmed();
}

QString cleanedText(const QString& text)
{
    return withoutInvisible(text, LineBreaks::keep).trimmed();
}

QString compacted(const QString& text)
{
    return without(
        text, [](char32_t c) { return c == u'*' || QChar::isSpace(c) || isInvisible(c); }, LineBreaks::drop);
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
    QString cleaned = cleanedText(text);
    if (cleaned.isEmpty()) {
        return std::nullopt;
    }
    return cleaned;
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
