#pragma once

#include "storage/StudentListItem.h"
#include "ui_kit/RecordListModel.h"

#include <QHash>

class ScoreEntryDraft;

// The rows of score entry, in the order shown: the name (display role),
// "学号 …" (meta line), the rank in score order (badge role) and the typed
// score text, read from the screen's draft. A re-sort moves the rows, so an
// open score field moves with its student.
class ScoreEntryRows : public RecordListModel {
public:
    enum Role {
        ScoreTextRole = FirstOwnRole,
    };

    ScoreEntryRows(const ScoreEntryDraft& draft, QObject* parent);

    // Lists the rows anew (open fields close).
    void reset(const QList<StudentListItem>& students, const QHash<QString, int>& ranks, double fullScore);
    // The same students in a new order, with new ranks.
    void reorder(const QList<StudentListItem>& students, const QHash<QString, int>& ranks);
    // The draft's text of one student changed.
    void scoreChanged(const QString& studentLocalId);

    const QList<StudentListItem>& students() const { return students_; }
    int rowOf(const QString& studentLocalId) const;
    double fullScore() const { return fullScore_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const ScoreEntryDraft& draft_;
    QList<StudentListItem> students_;
    QHash<QString, int> ranks_;
    QHash<QString, int> rowById_;
    double fullScore_ = 100;
};
