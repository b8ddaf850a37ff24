#pragma once

#include "spreadsheet/CellNumberFormat.h"

#include <vector>

class XmlInput;

// The number format of each cell style in a workbook's styles part
// ("cellXfs", with the custom codes of "numFmts").
class XlsxCellStyles {
public:
    void parse(XmlInput& input);

    // The format of the style a cell's s attribute names; the plain number
    // for a style the part does not list.
    const CellNumberFormat& numberFormat(long long style) const;

private:
    std::vector<CellNumberFormat> formats_;
};
