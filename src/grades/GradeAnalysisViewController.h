#pragma once

#include "grades/GradeAnalysisPage.h"
#include "ui_kit/CoalescedReload.h"
#include "ui_kit/ViewController.h"

#include <optional>

class ChipRow;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ScoreBarChartView;
class ScoreChartView;

// "学情分析": the class's scores for a chosen stage and subject: overview,
// class-average trend, score bands, subject means, the ranking of one exam
// with the students to watch, and the students whose scores fell. "导出"
// makes a PDF or JPEG pages of what the screen shows.
class GradeAnalysisViewController : public ViewController {
    Q_OBJECT
public:
    explicit GradeAnalysisViewController(const std::optional<QString>& examLocalId, QWidget* parent = nullptr);

    // The page's content, which the export draws.
    QWidget* contentStack() const { return stack_; }

private:
    void buildUI();
    QWidget* makeCard(const QString& title, QWidget* content);
    void reload();
    void load();
    void rebuildSubjectChips();
    void stageTap(int index);
    void subjectTap(int index);
    void render();
    void exportTap();
    void shareExport(bool asPDF);

    const std::optional<QString> focusExamId_;
    GradeAnalysisFilters filters_;
    GradeAnalysisData data_;
    QList<Subject> subjectChips_;
    CoalescedReload reloads_;

    QScrollArea* scroll_ = nullptr;
    QWidget* stack_ = nullptr;
    ChipRow* stageRow_ = nullptr;
    ChipRow* chipRow_ = nullptr;
    QLabel* statsLabel_ = nullptr;
    ScoreChartView* trendChart_ = nullptr;
    ScoreBarChartView* bandChart_ = nullptr;
    ScoreBarChartView* subjectChart_ = nullptr;
    QVBoxLayout* rankTable_ = nullptr;
};
