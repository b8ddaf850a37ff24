#pragma once

#include <QList>
#include <QString>
#include <string>
#include <utility>

// Characters that show nothing yet make two texts differ, as names pasted
// from web pages and chat messages carry them: the zero-width characters and
// joiners, the direction marks, embeddings and isolates, the soft hyphen, the
// word joiner and the invisible operators, the byte-order mark, DEL and the
// C1 controls.
namespace InvisibleCharacters {

inline QList<char16_t> all()
{
    QList<char16_t> characters{0x00AD, 0x061C, 0xFEFF};
    const std::pair<char16_t, char16_t> ranges[] = {
        {0x007F, 0x009F}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x2066, 0x2069},
    };
    for (const auto& [first, last] : ranges) {
        for (char16_t c = first; c <= last; ++c) {
            characters.append(c);
        }
    }
    return characters;
}

// 王, the character, 芳.
inline QString inName(char16_t c)
{
    return QStringLiteral("王") + QChar(c) + QStringLiteral("芳");
}

// "U+200B", for the failure message.
inline std::string label(char16_t c)
{
    return QStringLiteral("U+%1").arg(int(c), 4, 16, QLatin1Char('0')).toUpper().toStdString();
}

} // namespace InvisibleCharacters
