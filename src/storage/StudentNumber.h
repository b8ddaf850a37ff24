#pragma once

#include <QString>

namespace StudentNumber {

// A student number as it is stored and looked up: white space, "*" and
// invisible characters removed, and whatever follows a full stop (of either
// width) dropped, because spreadsheet cells often give 2024001 as 2024001.0.
QString cleaned(const QString& number);

} // namespace StudentNumber
