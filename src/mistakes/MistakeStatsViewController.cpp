/*
 * Shows the mistake statistics of the class or of one student and exports them. Data flows one
 * way: reload reads the stores into allRecords_ and students_, applyRangeAndRender filters them
 * into records_, and the labels, charts and ranking are filled from that. A chip click repeats
 * only the second half, while a store notification runs the whole path. The exports and the copied
 * summary read the same records_, so they cover the period on screen. rankedIds_ links a clicked
 * ranking row back to its student and is replaced together with the rows.
 */
#include "mistakes/MistakeStatsViewController.h"

#include "mistakes/MistakeExcelService.h"
#include "mistakes/MistakeListViewController.h"
#include "mistakes/MistakeStore.h"
#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentIndex.h"
#include "storage/StudentShownName.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RankedList.h"
#include "ui_kit/ScoreBarChartView.h"
#include "ui_kit/ScoreChartView.h"
#include "ui_kit/ShareSheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Copies field by field between two separate Bar types, which keeps MistakeStats free of chart
// widgets.
QList<ScoreBarChartView::Bar> chartBars(const QList<MistakeStats::Bar>& bars)
{
    QList<ScoreBarChartView::Bar> converted;
    for (const MistakeStats::Bar& bar : bars) {
        converted.append({bar.label, bar.value, bar.color, bar.detail});
    }
    return converted;
}

ScoreBarChartView* barChart(const QString& objectName)
{
    auto* chart = new ScoreBarChartView;
    chart->setObjectName(objectName);
    chart->setFixedHeight(180);
    return chart;
}

} // namespace

MistakeStatsViewController::MistakeStatsViewController(const std::optional<QString>& studentLocalId,
                                                       const std::optional<QString>& studentName, QWidget* parent)
    : ViewController(QStringLiteral("mistakeStats"),
                     studentName ? *studentName + QStringLiteral("的错题统计") : QStringLiteral("错题统计"),
                     parent)
    , studentLocalId_(studentLocalId)
    , studentName_(studentName)
{
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("报表"), QStringLiteral("mistakeReportButton"),
                                                    [this] { reportTap(); })});
    // The widgets have to exist before the first reload, which writes into them through pointers
    // that are null until buildUI has run.
    buildUI();
    reload();
    // Student changes matter here as well, because the ranking shows names taken from students_.
    for (const QString& name : {StoreNotifications::mistakeDidChange, StoreNotifications::studentDataDidChange}) {
        NotificationCenter::shared().addObserver(name, this, [this](const QVariantMap&) { reload(); });
    }
}

void MistakeStatsViewController::buildUI()
{
    chips_ = new ChipRow({.look = ChipRowStyle::Look::Filled, .cornerRadius = 16, .edgeInset = 0});
    chips_->setObjectName(QStringLiteral("mistakeRangeChips"));
    QList<ChipItem> items;
    for (const RangeKind range : StatsRanges::all) {
        // The id carries the range's number as text, and the click handler below turns it back
        // into a range.
        items.append({StatsRanges::title(range), QString::number(int(range)), std::nullopt, true});
    }
    // The selection is given by position, so StatsRanges::all must list the ranges in the order of
    // their numbers, starting at 0; applyRangeAndRender relies on the same.
    chips_->setItems(items, int(range_));
    connect(chips_, &ChipRow::chipClicked, this, [this](int index) {
        range_ = MistakeStats::rangeFromNumber(chips_->items().value(index).id.toInt());
        applyRangeAndRender();
    });

    statsLabel_ = FormStyle::label(QString(), 15, QFont::Normal, AppTheme::Colors::label(),
                                   QStringLiteral("mistakeOverview"));
    statsLabel_->setWordWrap(true);
    trendChart_ = new ScoreChartView;
    trendChart_->setObjectName(QStringLiteral("mistakeTrendChart"));
    trendChart_->setFixedHeight(200);
    // The points are counts of mistakes, not percentages, so a fixed percent scale would not fit
    // them.
    trendChart_->setUsesPercentScale(false);
    // The same red as MistakeStats::trendColor, which colours the points; change both together.
    trendChart_->setLineColor(QColor(220, 38, 38));
    trendChart_->setEmptyText(QStringLiteral("这段时间还没有错题"));
    subjectChart_ = barChart(QStringLiteral("mistakeSubjectChart"));
    typeChart_ = barChart(QStringLiteral("mistakeTypeChart"));
    sourceChart_ = barChart(QStringLiteral("mistakeSourceChart"));
    ranking_ = new RankedList(
        {QStringLiteral("rankIndex"), QStringLiteral("rankTitle"), QStringLiteral("rankSubtitle")},
        QStringLiteral("mistakeRankEmpty"));
    connect(ranking_, &RankedList::rowClicked, this, [this](int tag) { rankTap(tag); });

    QVBoxLayout* stack = FormColumn::fill(this, QStringLiteral("mistakeStatsScroll")).rows;
    stack->addWidget(chips_);
    stack->addWidget(makeCard(QStringLiteral("概况"), {statsLabel_}));
    stack->addWidget(makeCard(QStringLiteral("录入走势"), {trendChart_}));
    stack->addWidget(makeCard(QStringLiteral("科目分布"), {subjectChart_}));
    stack->addWidget(makeCard(QStringLiteral("错因分布"), {typeChart_}));
    stack->addWidget(makeCard(QStringLiteral("来源分布"), {sourceChart_}));
    // The title follows the same test as classScope in applyRangeAndRender, so that it matches the
    // kind of ranking shown below it.
    stack->addWidget(makeCard(studentLocalId_ ? QStringLiteral("待订正科目") : QStringLiteral("需关注学生"),
                              {ranking_}, QStringLiteral("mistakeRankCard")));
}

QWidget* MistakeStatsViewController::makeCard(const QString& title, const QList<QWidget*>& views,
                                              const QString& objectName)
{
    QWidget* card = FormCard::make(title, QString(), views, 10, QMargins(16, 14, 16, 14));
    card->setObjectName(objectName);
    return card;
}

// Reads the stores again and redraws. If either read throws a KivoraError, both members are
// cleared, so new records are never shown with an old student list, and the screen falls back to
// its empty texts.
void MistakeStatsViewController::reload()
{
    try {
        // Mastered records are asked for too, since the mastery rate and the totals need them.
        allRecords_ = MistakeStore::shared().list(studentLocalId_, true);
        students_ = StudentIndex::byId(StudentStore::shared().list());
    } catch (const KivoraError&) {
        allRecords_.clear();
        students_.clear();
    }
    applyRangeAndRender();
}

// Works from the loaded members without reading the stores, so switching the range is cheap.
// records_ must be set before the calls below, which take their figures from it.
void MistakeStatsViewController::applyRangeAndRender()
{
    chips_->setSelectedIndex(int(range_));
    // Read once, so that the filter and the trend use the same day even when midnight passes in
    // between.
    const QDate today = Clock::today();
    records_ = MistakeStats::applyRange(allRecords_, range_, today);
    const bool classScope = !studentLocalId_.has_value();
    statsLabel_->setText(MistakeStats::overviewText(records_, classScope));
    QList<ScoreChartView::Point> points;
    // The full list goes along for the range without a start, whose first day is that of the
    // earliest record.
    for (const MistakeStats::TrendPoint& point : MistakeStats::trendPoints(records_, allRecords_, range_, today)) {
        points.append({point.label, point.value, MistakeStats::trendColor()});
    }
    trendChart_->setPoints(points);
    subjectChart_->setBars(chartBars(MistakeStats::subjectBars(records_)));
    typeChart_->setBars(chartBars(MistakeStats::causeBars(records_)));
    sourceChart_->setBars(chartBars(MistakeStats::sourceBars(records_)));
    renderRanking(MistakeStats::ranking(records_, students_, classScope));
}

void MistakeStatsViewController::renderRanking(const MistakeStats::Ranking& ranking)
{
    // Row tags are positions in this list, so it has to change together with the rows; an old list
    // would open the wrong student.
    rankedIds_ = ranking.rankedIds;
    QList<RankedList::Row> rows;
    for (const MistakeStats::RankRow& row : ranking.rows) {
        rows.append(
            {row.index, row.title, row.subtitle, QStringLiteral("mistakeRankRow%1").arg(row.index), row.tag});
    }
    ranking_->setRows(rows, ranking.emptyText);
}

// Opens the mistake list of the student behind a row. Subject rows carry -1 and stop at the range
// check, which also catches a tag beyond the current list.
void MistakeStatsViewController::rankTap(int tag)
{
    if (tag < 0 || tag >= rankedIds_.size()) {
        return;
    }
    const QString id = rankedIds_.at(tag);
    // An id without an entry in students_ still opens its list, just without a name.
    const std::optional<QString> name =
        students_.contains(id) ? std::optional(StudentShownName(students_.values()).of(students_.value(id)))
                               : std::nullopt;
    // The new screen is created only when there is a navigation controller to take it.
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new MistakeListViewController(id, name));
    }
}

QString MistakeStatsViewController::scopeTitle() const
{
    return studentName_.value_or(QStringLiteral("全班"));
}

void MistakeStatsViewController::reportTap()
{
    QPointer<MistakeStatsViewController> self(this);
    // Wraps a member function so that it does nothing once this screen is gone: the choice may
    // still be open by then, and QPointer turns null when its object is destroyed.
    const auto whileAlive = [self](void (MistakeStatsViewController::*action)()) {
        return [self, action] {
            if (self) {
                (self.data()->*action)();
            }
        };
    };
    NavigationController* navigation = navigationController();
    QWidget* anchor = navigation ? navigation->navigationBar()->findChild<QWidget*>(QStringLiteral("mistakeReportButton"))
                                 : nullptr;
    // Without a navigation bar or its report button, the choice is anchored to the screen itself.
    DesktopChoice::presentActions(anchor ? anchor : this, QStringLiteral("错题报表"),
                                  QStringLiteral("按当前时间范围导出，可发给家长或存档。"),
                                  {{QStringLiteral("导出统计报表"), false, whileAlive(&MistakeStatsViewController::shareReport)},
                                   {QStringLiteral("导出错题明细"), false, whileAlive(&MistakeStatsViewController::shareDetails)},
                                   {QStringLiteral("复制文字摘要"), false, whileAlive(&MistakeStatsViewController::copySummary)},
                                   {QStringLiteral("取消"), false, {}}});
}

// Takes the writing step as a function, so both file exports go through one call with the same
// failure title.
void MistakeStatsViewController::shareFile(const std::function<QString()>& write)
{
    ShareSheet::presentWritten(this, QStringLiteral("无法导出"), write);
}

void MistakeStatsViewController::shareReport()
{
    // Captures this rather than copies, so the records and range are those held when the writer
    // runs.
    shareFile([this] {
        return MistakeExcelService::exportReport(records_, students_, StatsRanges::title(range_), scopeTitle());
    });
}

void MistakeStatsViewController::shareDetails()
{
    // The name carries the scope and today's day but not the range, although the rows are limited
    // to it. The lambda copies the name, because this local is gone once the method returns.
    const QString name = QStringLiteral("错题明细_%1_%2.xlsx").arg(scopeTitle(), StudentDateFormat::day(Clock::today()));
    shareFile([this, name] { return MistakeExcelService::exportDetails(records_, students_, name); });
}

void MistakeStatsViewController::copySummary()
{
    const QString summary =
        MistakeExcelService::textSummary(records_, students_, StatsRanges::title(range_), scopeTitle());
    // The alert shows the very text that was put on the clipboard, so the user can check it before
    // pasting.
    QGuiApplication::clipboard()->setText(summary);
    presentSimpleAlert(QStringLiteral("已复制"), summary);
}
