#pragma once

#include "storage/AttendanceKind.h"
#include "storage/AttendanceRecord.h"
#include "storage/StudentListItem.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/RecordRowsModel.h"
#include "ui_kit/StudentChipsCell.h"

#include <QHash>
#include <optional>

// The roll-call list's rows: the students the filter and the search let
// through, each with the day's mark, and one chip per attendance kind. The
// name is the display role; the meta line says the mark and its note.
class AttendanceRollRows : public RecordRowsModel<StudentListItem>, public StudentChipsRows {
public:
    using RecordRowsModel::RecordRowsModel;

    void reset(const QList<StudentListItem>& students, const QHash<QString, AttendanceRecord>& marks,
               const QList<AttendanceKind>& kinds);

    std::optional<AttendanceRecord> markOf(int row) const;
    const QList<AttendanceKind>& kinds() const { return kinds_; }
    const StudentListItem& student(int row) const override { return record(row); }
    // One chip per kind, in the kind's colour.
    const QList<ChipItem>& chips() const override { return chips_; }
    // The chip of the row's mark; none when the student is marked normal.
    bool chipLit(int row, int chip) const override;

protected:
    QVariant recordData(const StudentListItem& student, int row, int role) const override;

private:
    QHash<QString, AttendanceRecord> marks_;
    QList<AttendanceKind> kinds_;
    QList<ChipItem> chips_;
};
