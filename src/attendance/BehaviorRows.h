#pragma once

#include "storage/BehaviorRecord.h"
#include "storage/StudentListItem.h"
#include "ui_kit/RecordRowsModel.h"
#include "ui_kit/StudentChipsCell.h"
#include "ui_kit/StudentWith.h"

#include <QHash>
#include <optional>

// The rows of the daily behaviour screen: the students the filter and the
// search let through, each with the day's notes (none when the day has none),
// and the six kind chips, lit for the kinds the day already has. The name is
// the display role; the meta line counts the day's notes by kind.
class BehaviorRows : public RecordRowsModel<StudentWith<std::optional<QList<BehaviorRecord>>>>,
                     public StudentChipsRows {
public:
    using Row = StudentWith<std::optional<QList<BehaviorRecord>>>;

    explicit BehaviorRows(QObject* parent);

    // The students, each with their notes; when they are the students already
    // shown, only the rows whose notes changed are repainted.
    void refresh(const QList<StudentListItem>& students, const QHash<QString, QList<BehaviorRecord>>& notes);

    const StudentListItem& student(int row) const override { return record(row).student; }
    const QList<ChipItem>& chips() const override { return chips_; }
    bool chipLit(int row, int chip) const override;

protected:
    QVariant recordData(const Row& row, int index, int role) const override;

private:
    static qsizetype count(const std::optional<QList<BehaviorRecord>>& notes, BehaviorKind kind);

    QList<ChipItem> chips_;
};
