#pragma once

#include <QString>
#include <optional>

// A1 references: column letters in bijective base 26, then the row number.
namespace CellReference {

// The last column the format allows (XFD), 0-based.
constexpr int kLastColumn = 16383;
// The last row (1048576), 0-based.
constexpr int kLastRow = 1048575;

QString cellRef(int col, int row);

// The 0-based column of a reference such as "AB10"; 0 without leading letters;
// nothing when its letters are not A to Z or name a column beyond XFD.
std::optional<int> columnIndex(QStringView reference);

} // namespace CellReference
