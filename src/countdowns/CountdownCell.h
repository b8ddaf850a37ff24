#pragma once

#include "ui_kit/ListCellDelegate.h"

// A row of the countdown list: the days and their unit in a column, the
// title with the pin mark, and the meta line.
class CountdownCell : public ListCellDelegate {
public:
    explicit CountdownCell(QObject* parent = nullptr);
};
