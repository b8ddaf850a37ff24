#pragma once

#include "students/StudentListCell.h"
#include "ui_kit/RecordListModel.h"

struct StudentRosterModel;

// The roster's rows for its list view, read from the roster's model: the
// name (display role), the meta line and the rank (badge role), and each
// row bound as the cell paints it. The view asks only for the rows it shows.
class StudentRosterRows : public RecordListModel {
public:
    StudentRosterRows(const StudentRosterModel& roster, QObject* parent);

    // The roster's rows were listed again.
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    StudentListCell cell(int row) const;

private:
    const StudentRosterModel& roster_;
};
