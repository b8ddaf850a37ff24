#pragma once

#include <QString>
#include <optional>
#include <string_view>

// Numbers as worksheets store them: ASCII text of an optional sign, digits,
// an optional fraction and exponent, with a C-locale decimal point.
namespace PlainNumber {

// The value of the whole text; nothing for any other form ("inf", "nan",
// hexadecimal, white space), or when the value overflows.
std::optional<double> parse(std::string_view text);

// An optional sign and decimal digits, nothing else; nothing on overflow.
std::optional<long long> parseInteger(std::string_view text);

// The text without ASCII white space at either end.
std::string_view trimmed(std::string_view text);

// The shown form of a numeric cell's trimmed text: integral values without
// decimals (within 1e-6 below 1e15, exactly whole up to 2^53), anything else
// unchanged.
QString shown(std::string_view text);

} // namespace PlainNumber
