#pragma once

#include "homework/HomeworkAssignment.h"
#include "homework/HomeworkStats.h"
#include "ui_kit/RecordListModel.h"

#include <QHash>
#include <QList>

// The rows of the homework list: each assignment with its statistics. The
// badge is the subject's title padded with two spaces; the meta line the due
// day, the summary and the number of excellent students.
class HomeworkListModel : public RecordListModel {
    Q_OBJECT
public:
    explicit HomeworkListModel(QObject* parent = nullptr);

    // `stats` may lack an assignment: its row then shows only the due day.
    void reset(const QList<HomeworkAssignment>& items, const QHash<QString, HomeworkStats>& stats);
    const QList<HomeworkAssignment>& items() const { return items_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QString metaText(const HomeworkAssignment& assignment, const HomeworkStats* stats);

private:
    QList<HomeworkAssignment> items_;
    QHash<QString, HomeworkStats> stats_;
};
