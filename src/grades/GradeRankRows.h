#pragma once

#include "storage/StudentListItem.h"
#include "ui_kit/RecordRowsModel.h"

#include <optional>

// The rows of the class ranking, in ranking order: the name (display role),
// the rank or "—" (badge role), "学号 …" (meta line) and the value the order
// ranks by.
class GradeRankRows : public RecordRowsModel<StudentListItem> {
public:
    enum Role {
        ValueTextRole = FirstOwnRole,
        RankedRole,
    };

    struct Row {
        StudentListItem student;
        std::optional<int> rank;
        QString value;
    };

    using RecordRowsModel::RecordRowsModel;

    void reset(const QList<Row>& rows);

protected:
    QVariant recordData(const StudentListItem& student, int row, int role) const override;

private:
    QList<std::optional<int>> ranks_;
    QStringList values_;
};
