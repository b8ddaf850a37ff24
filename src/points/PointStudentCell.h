#pragma once

#include "ui_kit/ListCellDelegate.h"

class PointBoardRows;

// How a student of the point board is painted: the student row with the rank
// or tier badge or the pet in the avatar's place, the standing under the name,
// and the points and "流水" after it. The pet and "流水" are the row's parts:
// a click on the pet runs `petTapped`, on "流水" `ledgerTapped`, each with the row.
class PointStudentCell : public ListCellDelegate {
public:
    PointStudentCell(const PointBoardRows& rows, std::function<void(int row)> petTapped,
                     std::function<void(int row)> ledgerTapped, QObject* parent = nullptr);
};
