#pragma once

#include <QList>
#include <QString>
#include <string>
#include <utility>

// Characters that show nothing yet make two texts differ, as names pasted
// from web pages and chat messages carry them: the zero-width characters and
// joiners, the direction marks, embeddings and isolates, the deprecated
// format characters, the line and paragraph separators, the soft hyphen, the
// combining grapheme joiner, the Khmer inherent vowels, the Mongolian vowel
// separator, the word joiner and the invisible operators, the byte-order
// mark, the Hangul fillers, the interlinear annotation marks, the musical
// format characters, the shorthand format controls, the tag characters, the
// code points kept unassigned to show nothing, DEL and the C1 controls. (A
// variation selector shows nothing only where it varies nothing; the clean-up
// tests it apart.)
namespace InvisibleCharacters {

inline QList<char32_t> all()
{
    QList<char32_t> characters{0x00AD, 0x034F, 0x061C, 0x115F, 0x1160,  0x17B4,  0x17B5, 0x180E,
                               0x2065, 0x3164, 0xFEFF, 0xFFA0, 0xE0080, 0xE01F0, 0xE0FFF};
    const std::pair<char32_t, char32_t> ranges[] = {
        {0x007F, 0x009F}, {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
        {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE007F},
    };
    for (const auto& [first, last] : ranges) {
        for (char32_t c = first; c <= last; ++c) {
            characters.append(c);
        }
    }
    return characters;
}

inline QString text(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// 王, the character, 芳.
inline QString inName(char32_t c)
{
    return QStringLiteral("王") + text(c) + QStringLiteral("芳");
}

// `plain` with every one of them in it: a byte-order mark before it, one
// between each two of its characters and the rest after it.
inline QString scattered(const QString& plain)
{
    const QList<char32_t> characters = all();
    QString result = text(0xFEFF);
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (i < plain.size()) {
            result += plain.at(i);
        }
        result += text(characters[i]);
    }
    return result;
}

// "U+200B", for the failure message.
inline std::string label(char32_t c)
{
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper().toStdString();
}

} // namespace InvisibleCharacters
