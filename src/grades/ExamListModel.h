#pragma once

#include "storage/ScoreExam.h"
#include "ui_kit/RecordListModel.h"

#include <QList>

// The rows of the exam list: each exam with its entered count over the class
// size. The meta line reads "单元测验  ·  2024-03-05  ·  满分 150".
class ExamListModel : public RecordListModel {
    Q_OBJECT
public:
    enum ExamRole {
        // "已录 2/45  ·  平均 92.5" or "已录 0/45  ·  尚未统计".
        StatTextRole = FirstOwnRole,
    };

    explicit ExamListModel(QObject* parent = nullptr);

    void reset(const QList<ScoreExam>& exams, int classSize);
    const QList<ScoreExam>& exams() const { return exams_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QString metaText(const ScoreExam& exam);
    static QString statText(const ScoreExam& exam, int classSize);

private:
    QList<ScoreExam> exams_;
    int classSize_ = 0;
};
