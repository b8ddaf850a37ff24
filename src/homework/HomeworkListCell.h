#pragma once

#include "ui_kit/ListCellDelegate.h"

// How a row of the homework list looks: the subject badge, the title on its
// right, and the due day with the hand-in summary below, with a disclosure
// chevron at the trailing edge.
class HomeworkListCell : public ListCellDelegate {
public:
    explicit HomeworkListCell(QObject* parent = nullptr);
};
