#pragma once

#include "storage/BehaviorRecord.h"
#include "storage/StudentListItem.h"
#include "ui_kit/RecordRowsModel.h"
#include "ui_kit/StudentChipsCell.h"

#include <QHash>

// The rows of the daily behaviour screen: the students the filter and the
// search let through, each with the day's notes, and the six kind chips, lit
// for the kinds the day already has. The name is the display role; the meta
// line counts the day's notes by kind.
class BehaviorRows : public RecordRowsModel<StudentListItem>, public StudentChipsRows {
public:
    explicit BehaviorRows(QObject* parent);

    void reset(const QList<StudentListItem>& students, const QHash<QString, QList<BehaviorRecord>>& notes);

    const StudentListItem& student(int row) const override { return record(row); }
    const QList<ChipItem>& chips() const override { return chips_; }
    bool chipLit(int row, int chip) const override;

protected:
    QVariant recordData(const StudentListItem& student, int row, int role) const override;

private:
    qsizetype count(const QString& studentLocalId, BehaviorKind kind) const;

    QHash<QString, QList<BehaviorRecord>> notes_;
    QList<ChipItem> chips_;
};
