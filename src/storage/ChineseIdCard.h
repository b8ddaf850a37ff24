#pragma once

#include "storage/Gender.h"

#include <QString>
#include <optional>

// Reads the date of birth and the gender out of an 18-character resident
// identity card number. Numbers whose check character does not agree with the
// other 17 give nothing, so a mistyped number never fills in wrong details.
namespace ChineseIdCard {

// The birthday as "yyyy-MM-dd": a real day, not before 1900 and not in a later
// year than the current one.
std::optional<QString> birthday(const std::optional<QString>& idCard);
// Odd 17th digit: male; even: female.
std::optional<Gender> gender(const std::optional<QString>& idCard);

} // namespace ChineseIdCard
