#pragma once

#include "ui_kit/ListCellDelegate.h"

// How a row of the class ranking is painted: the rank (or "—"), the name over
// "学号 …", the value the order ranks by and a disclosure chevron.
class GradeRankCell : public ListCellDelegate {
public:
    explicit GradeRankCell(QObject* parent = nullptr);
};
