#pragma once

#include "homework/HomeworkCheck.h"
#include "storage/StudentListItem.h"
#include "ui_kit/RecordRowsModel.h"
#include "ui_kit/StudentChipsCell.h"
#include "ui_kit/StudentWith.h"

#include <optional>

// The rows of an assignment's roll call: the students the filter and the
// search let through, each with the check of this work (none means handed
// in) and five status chips, the student's status lit. The name is the
// display role; the meta line says the status and the note.
class HomeworkCheckRows : public RecordRowsModel<StudentWith<std::optional<HomeworkCheck>>>,
                          public StudentChipsRows {
public:
    explicit HomeworkCheckRows(QObject* parent);

    // The students, each with their check; when they are the students
    // already shown, only the rows whose check changed are repainted.
    void refresh(const QList<StudentListItem>& students, const HomeworkChecksMap& checks);

    const StudentListItem& student(int row) const override { return record(row).student; }
    const QList<ChipItem>& chips() const override { return chips_; }
    bool chipLit(int row, int chip) const override;

protected:
    QVariant recordData(const StudentWith<std::optional<HomeworkCheck>>& row, int index,
                        int role) const override;

private:
    static HomeworkStatus statusOf(const std::optional<HomeworkCheck>& check);

    QList<ChipItem> chips_;
};
