/*
 * Shows one student's scores as a chart, a statistics line and a list, all drawn from the same
 * filtered selection. reload reads the scores from the store into allScores_, rebuildChips derives
 * the subject chips from them, and applyFilter fills the three views; a chip tap changes only the
 * filter and runs applyFilter again without touching the store. A change notice for student data
 * runs the whole reload, keeping the chosen subject if it still has scores.
 */
#include "grades/StudentScoreChartViewController.h"

#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/ScoreFormat.h"
#include "storage/ScoreTrendStats.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentNumberOrder.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ScoreChartView.h"
#include "ui_kit/SoftCardView.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

StudentScoreChartViewController::StudentScoreChartViewController(const QString& studentLocalId,
                                                                 const QString& studentName, QWidget* parent)
    : ViewController(QStringLiteral("studentScoreChart"), studentName + QStringLiteral("的成绩波动"), parent)
    , studentLocalId_(studentLocalId)
{
    // The widgets must exist before the first reload, which writes into them.
    buildUI();
    reload();
    NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
}

void StudentScoreChartViewController::buildUI()
{
    chipRow_ = new ChipRow({.edgeInset = 0}, this);
    chipRow_->setObjectName(QStringLiteral("scoreChartChips"));
    connect(chipRow_, &ChipRow::chipClicked, this, [this](int index) { chipTap(index); });

    auto* card = new SoftCardView(this);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(4, 8, 8, 14);
    cardLayout->setSpacing(4);
    chart_ = new ScoreChartView(card);
    chart_->setObjectName(QStringLiteral("scoreChartView"));
    chart_->setFixedHeight(220);
    statsLabel_ = FormStyle::label(QString(), 14, QFont::Normal, AppTheme::Colors::label(),
                                   QStringLiteral("scoreChartStats"), card);
    statsLabel_->setWordWrap(true);
    statsLabel_->setContentsMargins(12, 0, 8, 0);
    cardLayout->addWidget(chart_);
    cardLayout->addWidget(statsLabel_);

    tableView_ = new QListWidget(this);
    tableView_->setObjectName(QStringLiteral("scoreChartList"));
    tableView_->setFont(FormStyle::font(15));
    tableView_->setSelectionMode(QAbstractItemView::NoSelection);
    tableView_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(chipRow_);
    layout->addWidget(card);
    // The list takes the height left over, as the chart's height is fixed.
    layout->addWidget(tableView_, 1);
}

void StudentScoreChartViewController::reload()
{
    // The cache is refreshed before the chips, points and rows look up their titles and colours in
    // SubjectCatalog.
    SubjectCatalog::refreshCustomCache();
    try {
        allScores_ = StudentStore::shared().listScores(studentLocalId_, false);
    } catch (const KivoraError&) {
        // A failed read is shown as a student without scores, not as an error, and rebuildChips
        // then also drops the subject filter. Other exception types pass through.
        allScores_.clear();
    }
    // The chips come first because rebuilding them may clear the filter that applyFilter goes by.
    rebuildChips();
    applyFilter();
}

void StudentScoreChartViewController::rebuildChips()
{
    subjectChips_.clear();
    for (const StudentScore& score : std::as_const(allScores_)) {
        if (!subjectChips_.contains(score.subject)) {
            subjectChips_.append(score.subject);
        }
    }
    // Sorted by the title shown, not by the code; the stable sort keeps subjects with equal titles
    // in the order they were first met in the scores.
    std::stable_sort(subjectChips_.begin(), subjectChips_.end(), [](const Subject& a, const Subject& b) {
        return StudentNumberOrder::compareNumbers(SubjectCatalog::title(a.code()), SubjectCatalog::title(b.code())) < 0;
    });
    // A filter on a subject that lost its last score would leave the views empty with no chip of
    // its own to show why, so the screen falls back to all subjects.
    if (subjectFilter_ && !subjectChips_.contains(*subjectFilter_)) {
        subjectFilter_.reset();
    }
    // The "全部" chip takes position 0, so the subject at position i of subjectChips_ is chip i + 1;
    // chipTap relies on this offset.
    QList<ChipItem> chips{{QStringLiteral("全部"), QStringLiteral("all"), std::nullopt, true}};
    int selected = 0;
    for (const Subject& subject : std::as_const(subjectChips_)) {
        if (subjectFilter_ == subject) {
            // The size before appending is the position this subject's chip is about to get: with
            // "全部" and one subject in the list, the next chip is number 2.
            selected = int(chips.size());
        }
        chips.append({SubjectCatalog::title(subject.code()), subject.code(), std::nullopt, true});
    }
    chipRow_->setItems(chips, selected);
}

void StudentScoreChartViewController::chipTap(int index)
{
    if (index == 0) {
        subjectFilter_.reset();
    } else if (index - 1 < subjectChips_.size()) {
        // Chip 3 stands for subjectChips_ position 2. An index past the last subject leaves the
        // filter as it was.
        subjectFilter_ = subjectChips_.at(index - 1);
    }
    applyFilter();
}

void StudentScoreChartViewController::applyFilter()
{
    // Keeps the order of allScores_, which the chart, the statistics and the list below all depend
    // on.
    QList<StudentScore> visible;
    for (const StudentScore& score : std::as_const(allScores_)) {
        if (!subjectFilter_ || score.subject == *subjectFilter_) {
            visible.append(score);
        }
    }
    // The line takes the subject's colour only when a single subject is shown; across subjects it
    // is neutral, while each point keeps the colour of its own subject.
    chart_->setLineColor(subjectFilter_ ? AppTheme::fixed(SubjectCatalog::colorHex(subjectFilter_->code()))
                                        : AppTheme::Colors::primary().color());
    // Points are plotted as percentages so that exams with different full scores share one scale.
    QList<ScoreChartView::Point> points;
    for (const StudentScore& score : std::as_const(visible)) {
        points.append({StudentDateFormat::shortForm(score.examDate), ScoreTrendStats::percent(score),
                       AppTheme::fixed(SubjectCatalog::colorHex(score.subject.code()))});
    }
    chart_->setPoints(points);

    const std::optional<ScoreTrendStats> stats = ScoreTrendStats::from(visible);
    if (!stats) {
        statsLabel_->setText(QStringLiteral("该科目还没有成绩。在「成绩管理」中创建考试并填写分数后，会自动出现在这里。"));
    } else {
        QString text = QStringLiteral("共 %1 次  ·  平均 ").arg(stats->count) + ScoreFormat::display(stats->average) +
                       QStringLiteral(" 分（百分制）\n最高 ") + ScoreFormat::display(stats->highest) +
                       QStringLiteral("  ·  最低 ") + ScoreFormat::display(stats->lowest);
        // The comparison is left out unless both scores are there. The arrow carries the sign,
        // hence the absolute value: 82 followed by 78.5 gives a change of -3.5, shown as a down
        // arrow and 3.5. No change gets the up arrow with zero.
        if (stats->previous && stats->latest) {
            const double change = *stats->latest - *stats->previous;
            text += QStringLiteral("  ·  较上次 ") + (change >= 0 ? QStringLiteral("↑") : QStringLiteral("↓")) +
                    ScoreFormat::display(std::abs(change));
        }
        statsLabel_->setText(text);
    }

    tableView_->clear();
    // Walked backwards, opposite to the chart, so newest on top holds only while the store lists
    // the scores oldest first.
    for (auto score = visible.crbegin(); score != visible.crend(); ++score) {
        tableView_->addItem(score->examDate + QStringLiteral("  ") + SubjectCatalog::title(score->subject.code()) +
                            QStringLiteral("·") + score->examTitle + QLatin1Char('\n') +
                            ScoreFormat::display(score->score) + QLatin1Char('/') + ScoreFormat::display(score->fullScore) +
                            QStringLiteral("  （") + ScoreFormat::display(ScoreTrendStats::percent(*score)) +
                            QStringLiteral("分）"));
    }
}
