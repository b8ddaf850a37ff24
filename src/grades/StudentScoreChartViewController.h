#pragma once

#include "storage/StudentScore.h"
#include "storage/Subject.h"
#include "ui_kit/ViewController.h"

#include <optional>

class ChipRow;
class QLabel;
class QListWidget;
class ScoreChartView;

// "<name>的成绩波动": one student's scores as a percent line chart, narrowed
// by subject chips, with a statistics line and the scores newest first.
class StudentScoreChartViewController : public ViewController {
    Q_OBJECT
public:
    StudentScoreChartViewController(const QString& studentLocalId, const QString& studentName,
                                    QWidget* parent = nullptr);

private:
    void buildUI();
    void reload();
    void rebuildChips();
    void chipTap(int index);
    void applyFilter();

    const QString studentLocalId_;
    QList<StudentScore> allScores_;
    std::optional<Subject> subjectFilter_;
    QList<Subject> subjectChips_;
    ChipRow* chipRow_ = nullptr;
    ScoreChartView* chart_ = nullptr;
    QLabel* statsLabel_ = nullptr;
    QListWidget* tableView_ = nullptr;
};
