#pragma once

#include "ui_kit/ListCellDelegate.h"

// How a row of the exam list looks: the subject badge (52 x 24, the subject's
// colour on a 12 % tint of it) and beside it the title, the kind, date and
// full score, and the entry count with the average; a disclosure chevron.
class ExamListCell : public ListCellDelegate {
public:
    explicit ExamListCell(QObject* parent = nullptr);
};
