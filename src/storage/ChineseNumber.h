#pragma once

#include <QString>
#include <optional>

// Numbers as a teacher says or writes them: "十五", "两", "7".
namespace ChineseNumber {

// A Chinese numeral from 0 to 99: 十, 两, 十五, 三十, 二十三.
std::optional<int> chineseInt(const QString& text);
// Trimmed; a typed whole number ("+3", "-2") or else a Chinese numeral.
std::optional<qint64> parse(const QString& text);

} // namespace ChineseNumber
