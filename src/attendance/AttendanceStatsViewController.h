#pragma once

#include "attendance/AttendanceStats.h"
#include "storage/AttendanceRecord.h"
#include "storage/StudentListItem.h"
#include "ui_kit/ViewController.h"

#include <QHash>
#include <QList>
#include <QStringList>

class ChipRow;
class QLabel;
class RankedList;
class ScoreBarChartView;
class ScoreChartView;

// "考勤统计": the class's abnormal attendance over a period: the summary, the
// trend, the marks per kind and the ten students with the most marks, each
// opening the student's page. Follows every student-data change.
class AttendanceStatsViewController : public ViewController {
    Q_OBJECT
public:
    explicit AttendanceStatsViewController(QWidget* parent = nullptr);

    void reload();
    AttendanceStats::RangeKind range() const { return range_; }
    const QStringList& rankedIds() const { return rankedIds_; }

private:
    void buildUI();
    void render();
    void renderRanking(const QList<AttendanceKind>& order);
    void chipTap(int index);
    void rankTap(int index);

    AttendanceStats::RangeKind range_ = StatsRange::Days30;
    QStringList rankedIds_;
    QList<AttendanceRecord> records_;
    QHash<QString, StudentListItem> students_;

    ChipRow* chips_ = nullptr;
    QLabel* statsLabel_ = nullptr;
    ScoreChartView* trendChart_ = nullptr;
    ScoreBarChartView* kindChart_ = nullptr;
    RankedList* ranking_ = nullptr;
};
