#pragma once

#include "ui_kit/ListCellDelegate.h"

class AttendanceRollRows;

// How a student of the roll-call list is painted: the student row with the
// day's mark and note, and under it one chip per attendance kind with the
// mark's kind lit. The chips are the row's parts: a click on one runs
// `chipClicked` with the row and the chip.
class AttendanceStudentCell : public ListCellDelegate {
public:
    AttendanceStudentCell(const AttendanceRollRows& rows, std::function<void(int row, int chip)> chipClicked,
                          QObject* parent);
};
