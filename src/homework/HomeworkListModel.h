#pragma once

#include "homework/HomeworkAssignment.h"
#include "homework/HomeworkStats.h"
#include "ui_kit/RecordRowsModel.h"

#include <QHash>

// The rows of the homework list: each assignment with its statistics. The
// badge is the subject's title padded with two spaces; the meta line the due
// day, the summary and the number of excellent students.
class HomeworkListModel : public RecordRowsModel<HomeworkAssignment> {
    Q_OBJECT
public:
    explicit HomeworkListModel(QObject* parent = nullptr);

    // `stats` may lack an assignment: its row then shows only the due day.
    void reset(const QList<HomeworkAssignment>& items, const QHash<QString, HomeworkStats>& stats);
    const QList<HomeworkAssignment>& items() const { return records(); }

    static QString metaText(const HomeworkAssignment& assignment, const HomeworkStats* stats);

private:
    QVariant recordData(const HomeworkAssignment& assignment, int row, int role) const override;

    QHash<QString, HomeworkStats> stats_;
};
