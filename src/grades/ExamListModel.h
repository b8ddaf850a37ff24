#pragma once

#include "storage/ScoreExam.h"
#include "ui_kit/RecordRowsModel.h"

// The rows of the exam list: each exam with its entered count over the class
// size. The meta line reads "单元测验  ·  2024-03-05  ·  满分 150".
class ExamListModel : public RecordRowsModel<ScoreExam> {
    Q_OBJECT
public:
    enum ExamRole {
        // "已录 2/45  ·  平均 92.5" or "已录 0/45  ·  尚未统计".
        StatTextRole = FirstOwnRole,
    };

    explicit ExamListModel(QObject* parent = nullptr);

    void reset(const QList<ScoreExam>& exams, int classSize);
    const QList<ScoreExam>& exams() const { return records(); }

    static QString metaText(const ScoreExam& exam);
    static QString statText(const ScoreExam& exam, int classSize);

private:
    QVariant recordData(const ScoreExam& exam, int row, int role) const override;

    int classSize_ = 0;
};
