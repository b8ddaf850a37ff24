/*
 * Shows the attendance marks of a chosen period as a summary, two charts and a ranking on one
 * scrolling page. Chip taps and student-data notifications both lead to reload, which reads marks
 * and students from the store into members and then redraws everything from them. The widgets are
 * built once in the constructor and only refilled afterwards. The ranking also refills the id list
 * that turns a clicked row back into a student, so rows and ids must change together.
 */
#include "attendance/AttendanceStatsViewController.h"

#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentIndex.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RankedList.h"
#include "ui_kit/ScoreBarChartView.h"
#include "ui_kit/ScoreChartView.h"
#include "ui_kit/ScreenRegistry.h"
#include "ui_kit/ScrollPage.h"
#include "ui_kit/SoftCardView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr quint32 kTrendColor = 0xEA580C;

// Adding a view to the card's layout makes the card its parent, whatever parent it was created
// with, so the card owns it from then on.
QWidget* makeCard(const QString& title, const QList<QWidget*>& views, QWidget* parent)
{
    auto* card = new SoftCardView(parent);
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(16, 14, 16, 14);
    stack->setSpacing(10);
    stack->addWidget(new FormSectionHeader(title, QString(), card));
    for (QWidget* view : views) {
        stack->addWidget(view);
    }
    return card;
}

ChipRowStyle rangeChipStyle()
{
    return {.look = ChipRowStyle::Look::Filled, .cornerRadius = 16, .edgeInset = 0};
}

} // namespace

AttendanceStatsViewController::AttendanceStatsViewController(QWidget* parent)
    : ViewController(QStringLiteral("attendanceStats"), QStringLiteral("考勤统计"), parent)
{
    // Must come before reload, which writes into the widgets created here; they are null until
    // then.
    buildUI();
    reload();
    NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
}

void AttendanceStatsViewController::buildUI()
{
    auto* content = new QWidget;
    AppTheme::followBackground(content, AppTheme::Colors::background());
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(16, 12, 16, 24);
    stack->setSpacing(16);

    chips_ = new ChipRow(rangeChipStyle(), content);
    chips_->setObjectName(QStringLiteral("attendanceRangeChips"));
    QList<ChipItem> items;
    for (const StatsRange range : StatsRanges::all) {
        items.append({StatsRanges::title(range), QString::number(int(range)), std::nullopt, true});
    }
    // Range numbers double as chip positions: chipTap picks all[index] and then selects
    // int(range_). The enum's values must therefore run from 0 in the order of StatsRanges::all.
    chips_->setItems(items, int(range_));
    connect(chips_, &ChipRow::chipClicked, this, [this](int index) { chipTap(index); });

    statsLabel_ = FormStyle::label(QString(), 15, QFont::Normal, AppTheme::Colors::label(),
                                   QStringLiteral("attendanceStatsSummary"), content);
    statsLabel_->setWordWrap(true);
    trendChart_ = new ScoreChartView(content);
    trendChart_->setObjectName(QStringLiteral("attendanceTrendChart"));
    trendChart_->setFixedHeight(200);
    // The points are counts of marks per day or week, not shares of 100.
    trendChart_->setUsesPercentScale(false);
    trendChart_->setLineColor(AppTheme::fixed(kTrendColor));
    trendChart_->setEmptyText(QStringLiteral("这段时间还没有异常考勤"));
    kindChart_ = new ScoreBarChartView(content);
    kindChart_->setObjectName(QStringLiteral("attendanceKindChart"));
    kindChart_->setFixedHeight(180);
    ranking_ = new RankedList({QStringLiteral("attendanceRankNumber"), QStringLiteral("attendanceRankTitle"),
                               QStringLiteral("attendanceRankSubtitle")},
                              QStringLiteral("attendanceRankEmpty"), content);
    connect(ranking_, &RankedList::rowClicked, this, [this](int index) { rankTap(index); });

    stack->addWidget(chips_);
    stack->addWidget(makeCard(QStringLiteral("班级概况"), {statsLabel_}, content));
    stack->addWidget(makeCard(QStringLiteral("异常人次走势"), {trendChart_}, content));
    stack->addWidget(makeCard(QStringLiteral("异常类型分布"), {kindChart_}, content));
    stack->addWidget(makeCard(QStringLiteral("需关注学生"), {ranking_}, content));
    stack->addStretch(1);
    ScrollPage::fill(this, content)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void AttendanceStatsViewController::chipTap(int index)
{
    // An index outside the list falls back to 30 days instead of reading past the array. The range
    // is set before reload, which reads it to choose the records.
    range_ = index >= 0 && index < int(std::size(StatsRanges::all)) ? StatsRanges::all[index] : StatsRange::Days30;
    // Taken from range_ and not from the tapped index, so that after a fallback the selected chip
    // still matches the data.
    chips_->setSelectedIndex(int(range_));
    reload();
}

void AttendanceStatsViewController::reload()
{
    StudentStore& store = StudentStore::shared();
    try {
        records_ = store.listClassAttendance(StatsRanges::startDateString(range_, Clock::today()));
        students_ = StudentIndex::byId(store.list());
    } catch (const KivoraError&) {
        // The second read can fail after the first has filled records_. Clearing both keeps new
        // marks from being shown beside old students, and render then draws the empty state.
        records_.clear();
        students_.clear();
    }
    render();
}

void AttendanceStatsViewController::render()
{
    // One date serves both the span and the trend, so the days named in the summary and those in
    // the chart agree even when a render falls around midnight.
    const QDate today = Clock::today();
    const int span = AttendanceStats::daySpan(range_, today, records_);
    // The number of students is the roster for the abnormal rate. After a failed load it is 0, but
    // summary then returns its no-marks sentence before using it.
    statsLabel_->setText(AttendanceStats::summary(records_, span, int(students_.size())));

    QList<ScoreChartView::Point> points;
    for (const AttendanceStats::TrendPoint& point : AttendanceStats::trendPoints(range_, today, records_)) {
        points.append({point.label, point.value, AppTheme::fixed(kTrendColor)});
    }
    trendChart_->setPoints(points);

    QList<AttendanceKind> order;
    // A separate store read with its own fallback: if it fails, the marks already loaded are still
    // shown by the built-in kinds. Marks of kinds outside those get no bar and no part in a
    // ranking subtitle.
    try {
        order = StudentStore::shared().attendanceKindOrder(records_);
    } catch (const KivoraError&) {
        order = AttendanceKind::builtins();
    }
    QList<ScoreBarChartView::Bar> bars;
    for (const AttendanceStats::KindCount& count : AttendanceStats::kindCounts(order, records_)) {
        bars.append({count.kind.displayTitle(), double(count.count),
                     AppTheme::attendanceTint(count.kind).color(), QString::number(count.count)});
    }
    kindChart_->setBars(bars);
    renderRanking(order);
}

void AttendanceStatsViewController::renderRanking(const QList<AttendanceKind>& order)
{
    // Emptied and refilled in step with the rows, so that entry n is the student of row n.
    rankedIds_.clear();
    QList<RankedList::Row> rows;
    for (const AttendanceStats::RankRow& row : AttendanceStats::ranking(records_, students_, order)) {
        // The size before the append: the first row has position 0, which leads back to its id,
        // and shows number 1.
        const int position = int(rankedIds_.size());
        rankedIds_.append(row.studentLocalId);
        // The subtitle is empty when none of the student's marks has a kind in `order`; a hint to
        // open the page takes its place.
        rows.append({position + 1, row.title,
                     row.subtitle.isEmpty() ? QStringLiteral("点进去看档案") : row.subtitle,
                     QStringLiteral("attendanceRankRow"), position});
    }
    ranking_->setRows(rows, QStringLiteral("还没有需要关注的学生。"));
}

void AttendanceStatsViewController::rankTap(int index)
{
    // Keeps at() below within its bounds, which it requires.
    if (index < 0 || index >= rankedIds_.size()) {
        return;
    }
    // The student page comes from a registered factory, so this class doesn't depend on that
    // screen. Without a factory or a navigation controller the click does nothing.
    const auto& factory = ScreenRegistry::shared().studentDetail;
    if (factory && navigationController()) {
        navigationController()->push(factory(rankedIds_.at(index)));
    }
}
