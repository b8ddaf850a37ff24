#include "spreadsheet/PlainNumber.h"

#include <charconv>
#include <cmath>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Up to 15 digits without a leading zero are their own shown form: the
// common case of a student number or a score, taken without any arithmetic.
bool isShortInteger(std::string_view text) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t digits = text.size() - start;
    if (digits == 0 || digits > 15 || text[start] == '0') {
        return false;
    }
    for (std::size_t i = start; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            return false;
        }
    }
    return true;
}

// 2^53: every whole number below it is held exactly, so its digits are the
// ones typed, however the file wrote it (2.024330106010001E15 included).
constexpr double kExactIntegers = 9007199254740992.0;

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

namespace PlainNumber {

std::optional<double> parse(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '+') {
        ++at; // from_chars takes no plus sign
    }
    const std::size_t unsignedAt = at < text.size() && text[at] == '-' ? at + 1 : at;
    // from_chars would also take "inf" and "nan"; a number begins with a digit
    // or its decimal point.
    if (unsignedAt >= text.size() || !(isDigit(text[unsignedAt]) || text[unsignedAt] == '.') ||
        (at == 1 && unsignedAt != at)) {
        return std::nullopt;
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + at, end, value, std::chars_format::general);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> parseInteger(std::string_view text) {
    std::size_t at = !text.empty() && text[0] == '+' ? 1 : 0;
    const bool negative = at == 0 && !text.empty() && text[0] == '-';
    at += negative ? 1 : 0;
    if (at == text.size()) {
        return std::nullopt;
    }
    constexpr unsigned long long kLimit = 9223372036854775808ull; // the magnitude of the lowest value
    unsigned long long value = 0;
    for (; at < text.size(); ++at) {
        if (!isDigit(text[at])) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(text[at] - '0');
        if (value > kLimit) {
            return std::nullopt;
        }
    }
    if (!negative && value == kLimit) {
        return std::nullopt;
    }
    return negative ? static_cast<long long>(0 - value) : static_cast<long long>(value);
}

std::string_view trimmed(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isSpace(text[first])) {
        ++first;
    }
    while (last > first && isSpace(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

QString shown(std::string_view text) {
    if (isShortInteger(text)) {
        return latin1(text);
    }
    const std::optional<double> value = parse(text);
    if (!value || !std::isfinite(*value) || std::fabs(*value) >= kExactIntegers) {
        return latin1(text);
    }
    const double nearest = std::round(*value);
    // Below 1e15 a stored value may carry a binary rounding error; above it
    // only a value that is whole is a number to show as digits.
    const double tolerance = std::fabs(*value) < 1e15 ? 1e-6 : 0;
    if (std::fabs(*value - nearest) > tolerance) {
        return latin1(text);
    }
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(nearest));
    return QString::fromLatin1(digits, result.ptr - digits);
}

} // namespace PlainNumber
