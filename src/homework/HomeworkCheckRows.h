#pragma once

#include "homework/HomeworkCheck.h"
#include "storage/StudentListItem.h"
#include "ui_kit/RecordRowsModel.h"
#include "ui_kit/StudentChipsCell.h"

// The rows of an assignment's roll call: the students the filter and the
// search let through, each with the status of this work (no check means
// handed in) and five status chips, the student's status lit. The name is
// the display role; the meta line says the status and the note.
class HomeworkCheckRows : public RecordRowsModel<StudentListItem>, public StudentChipsRows {
public:
    explicit HomeworkCheckRows(QObject* parent);

    void reset(const QList<StudentListItem>& students, const HomeworkChecksMap& checks);

    const StudentListItem& student(int row) const override { return record(row); }
    const QList<ChipItem>& chips() const override { return chips_; }
    bool chipLit(int row, int chip) const override;

protected:
    QVariant recordData(const StudentListItem& student, int row, int role) const override;

private:
    HomeworkStatus statusOf(const QString& studentLocalId) const;

    HomeworkChecksMap checks_;
    QList<ChipItem> chips_;
};
