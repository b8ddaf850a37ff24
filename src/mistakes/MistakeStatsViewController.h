#pragma once

#include "mistakes/MistakeRecord.h"
#include "mistakes/MistakeStats.h"
#include "storage/StudentListItem.h"
#include "ui_kit/ViewController.h"

#include <QHash>
#include <optional>

class ChipRow;
class QLabel;
class RankedList;
class ScoreBarChartView;
class ScoreChartView;

// The figures of the mistakes notebook for the class or one student over a
// period: overview, trend, subject, cause and source bars and the ranking,
// with the "报表" exports of the period on screen.
class MistakeStatsViewController : public ViewController {
    Q_OBJECT
public:
    using RangeKind = MistakeStats::RangeKind;

    MistakeStatsViewController(const std::optional<QString>& studentLocalId,
                               const std::optional<QString>& studentName, QWidget* parent = nullptr);

    RangeKind range() const { return range_; }
    void reload();
    void reportTap();
    void shareReport();
    void shareDetails();
    void copySummary();
    void rankTap(int tag);

private:
    void buildUI();
    QWidget* makeCard(const QString& title, const QList<QWidget*>& views, const QString& objectName = QString());
    void applyRangeAndRender();
    void renderRanking(const MistakeStats::Ranking& ranking);
    QString scopeTitle() const;
    void shareFile(const std::function<QString()>& write);

    std::optional<QString> studentLocalId_;
    std::optional<QString> studentName_;
    RangeKind range_ = RangeKind::Days30;
    QList<MistakeRecord> allRecords_;
    QList<MistakeRecord> records_;
    QHash<QString, StudentListItem> students_;
    QStringList rankedIds_;

    ChipRow* chips_ = nullptr;
    QLabel* statsLabel_ = nullptr;
    ScoreChartView* trendChart_ = nullptr;
    ScoreBarChartView* subjectChart_ = nullptr;
    ScoreBarChartView* typeChart_ = nullptr;
    ScoreBarChartView* sourceChart_ = nullptr;
    RankedList* ranking_ = nullptr;
};
