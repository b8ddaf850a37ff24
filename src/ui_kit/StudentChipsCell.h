#pragma once

#include "ui_kit/ChipRow.h"
#include "ui_kit/ListCellDelegate.h"

struct StudentListItem;

// What a StudentChipsCell asks the model of its list: the student of a row,
// the chips every row offers and which of them a row has lit.
class StudentChipsRows {
public:
    virtual ~StudentChipsRows() = default;
    virtual const StudentListItem& student(int row) const = 0;
    virtual const QList<ChipItem>& chips() const = 0;
    virtual bool chipLit(int row, int chip) const = 0;
};

// A per-student list's painted row with chips under it (a roll call's marks,
// a homework status): the student row (the avatar, the name and the model's
// meta line) and the chips in `style`, which go on to a further line where
// the list is too narrow. The chips are the row's parts: a click on one, or
// Space on the one the keys chose, runs `chipClicked` with the row and the chip.
class StudentChipsCell : public ListCellDelegate {
public:
    StudentChipsCell(const StudentChipsRows& rows, const ChipRowStyle& style,
                     std::function<void(int row, int chip)> chipClicked, QObject* parent = nullptr);
};
