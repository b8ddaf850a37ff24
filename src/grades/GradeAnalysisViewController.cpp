/*
 * Shows the charts and the ranking for the chosen stage and subject, and exports the same widget
 * as a PDF or as images. load() fills data_ from the stores, rebuildSubjectChips() brings the
 * chips and filters_ in line with it, and render() computes a page from both and pushes it into
 * the widgets. A chip tap changes filters_ and renders again from the data already held, without
 * reading the stores; a full load follows construction and the student data notification.
 */
#include "grades/GradeAnalysisViewController.h"

#include "grades/GradeAnalysisExport.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/ScoreBand.h"
#include "storage/ScoreFormat.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentIndex.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/ClearLayout.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ScoreBarChartView.h"
#include "ui_kit/ScoreChartView.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SoftCardView.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString exportButtonName = QStringLiteral("analysisExportButton");

// The position in this list is the chip index: buildUI() adds the chips in this order, stageTap()
// maps a tap back through it and rebuildSubjectChips() finds the chip to select by it. buildUI()
// starts with index 0 selected, which matches the All stage that filters_ starts with.
const QList<QPair<SchoolStage, QString>>& stageChips()
{
    static const QList<QPair<SchoolStage, QString>> stages = {
        {SchoolStage::All, QStringLiteral("全部")},        {SchoolStage::Primary, QStringLiteral("小学")},
        {SchoolStage::Junior, QStringLiteral("初中")},     {SchoolStage::Senior, QStringLiteral("高中")},
        {SchoolStage::University, QStringLiteral("大学")}, {SchoolStage::Custom, QStringLiteral("自定义")}};
    return stages;
}

ChipRowStyle chipStyle()
{
    return {.edgeInset = 0};
}

QColor subjectColor(const QString& code)
{
    return AppTheme::fixed(SubjectCatalog::colorHex(code));
}

// The counts, the colours and ScoreBands::all are read by the same index, so the three must keep
// one order, best band first. A count of 12 gives a bar of height 12 with the text "12人".
QList<ScoreBarChartView::Bar> bandBars(const std::array<int, 4>& counts)
{
    const QColor colors[] = {AppTheme::fixed(0x16A34A), AppTheme::fixed(0x2563EB), AppTheme::fixed(0xD97706),
                             AppTheme::Colors::danger().color()};
    QList<ScoreBarChartView::Bar> bars;
    for (int index = 0; index < 4; ++index) {
        const ScoreBand band = ScoreBands::all[index];
        bars.append({ScoreBands::title(band) + QLatin1Char('\n') + ScoreBands::rangeLabel(band), double(counts[index]),
                     colors[index], QString::number(counts[index]) + QStringLiteral("人")});
    }
    return bars;
}

} // namespace

GradeAnalysisViewController::GradeAnalysisViewController(const std::optional<QString>& examLocalId, QWidget* parent)
    : ViewController(QStringLiteral("gradeAnalysis"), QStringLiteral("学情分析"), parent)
    , focusExamId_(examLocalId)
{
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("导出"), exportButtonName, [this] { exportTap(); })});
    // The widgets must exist before the first reload, because load() ends in render(), which
    // writes into them without a null check.
    buildUI();
    reload();
    NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, this,
                                             [this](const QVariantMap&) { reload(); });
}

void GradeAnalysisViewController::buildUI()
{
    // Created without a parent; adding it to the page's layout makes it a child of page, and
    // setWidget() then hands page to scroll_.
    stack_ = new QWidget;
    stack_->setObjectName(QStringLiteral("analysisStack"));
    auto* rows = new QVBoxLayout(stack_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(16);

    stageRow_ = new ChipRow(chipStyle());
    stageRow_->setObjectName(QStringLiteral("analysisStages"));
    QList<ChipItem> stages;
    for (const auto& [stage, title] : stageChips()) {
        stages.append({title, QStringLiteral("stage_") + title, std::nullopt, true});
    }
    stageRow_->setItems(stages, 0);
    connect(stageRow_, &ChipRow::chipClicked, this, [this](int index) { stageTap(index); });
    chipRow_ = new ChipRow(chipStyle());
    chipRow_->setObjectName(QStringLiteral("analysisSubjects"));
    connect(chipRow_, &ChipRow::chipClicked, this, [this](int index) { subjectTap(index); });

    statsLabel_ = FormStyle::label(QString(), 15, QFont::Normal, AppTheme::Colors::label(), QStringLiteral("analysisStats"));
    statsLabel_->setWordWrap(true);
    trendChart_ = new ScoreChartView;
    trendChart_->setObjectName(QStringLiteral("analysisTrend"));
    trendChart_->setFixedHeight(200);
    bandChart_ = new ScoreBarChartView;
    bandChart_->setObjectName(QStringLiteral("analysisBands"));
    bandChart_->setFixedHeight(180);
    subjectChart_ = new ScoreBarChartView;
    subjectChart_->setObjectName(QStringLiteral("analysisSubjectMeans"));
    subjectChart_->setFixedHeight(180);
    auto* rankCard = new QWidget;
    rankCard->setObjectName(QStringLiteral("analysisRanking"));
    rankTable_ = new QVBoxLayout(rankCard);
    rankTable_->setContentsMargins(0, 0, 0, 0);
    rankTable_->setSpacing(0);

    rows->addWidget(stageRow_);
    rows->addWidget(chipRow_);
    rows->addWidget(makeCard(QStringLiteral("班级概况"), statsLabel_));
    rows->addWidget(makeCard(QStringLiteral("班级均分走势（百分制）"), trendChart_));
    rows->addWidget(makeCard(QStringLiteral("分数段分布"), bandChart_));
    rows->addWidget(makeCard(QStringLiteral("各科均分"), subjectChart_));
    rows->addWidget(makeCard(QStringLiteral("排名与需关注"), rankCard));
    AppTheme::followBackground(stack_, AppTheme::Colors::background());

    // stack_ sits inside a second widget, so the outer margins and the trailing stretch are not
    // part of what the export draws. The stretch takes up the spare height of a tall window, which
    // would otherwise spread into stack_.
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(16, 12, 16, 24);
    pageLayout->addWidget(stack_);
    pageLayout->addStretch(1);
    AppTheme::followBackground(page, AppTheme::Colors::background());
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
}

// The card has no parent yet: the caller has to put it into a layout, which gives it one. The
// content becomes a child of the card in the same way, whatever its parent was before.
QWidget* GradeAnalysisViewController::makeCard(const QString& title, QWidget* content)
{
    auto* card = new SoftCardView;
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(16, 14, 16, 14);
    stack->setSpacing(10);
    stack->addWidget(new FormSectionHeader(title));
    stack->addWidget(content);
    return card;
}

void GradeAnalysisViewController::reload()
{
    reloads_.run([this] { load(); });
}

void GradeAnalysisViewController::load()
{
    // Refreshed first, since the chip titles and the bar colours looked up further down come from
    // the same catalog.
    SubjectCatalog::refreshCustomCache();
    try {
        data_.exams = StudentStore::shared().listExams();
        data_.scores = StudentStore::shared().listAllScoreMarks();
        data_.students = StudentIndex::byId(StudentStore::shared().list());
    } catch (const KivoraError&) {
        // The three members are filled one after the other, so a throw in between would leave new
        // exams beside old scores. Resetting them together turns a failed load into an empty
        // analysis.
        data_ = GradeAnalysisData();
    }
    // This is done on each load, so after a data change the stage and the subject go back to those
    // of the focus exam, whatever chips were tapped since. When the exam is not in the list, the
    // title and the filters stay as they are.
    if (focusExamId_) {
        for (const ScoreExam& exam : std::as_const(data_.exams)) {
            if (exam.localId == *focusExamId_) {
                setTitle(QStringLiteral("学情分析 · ") + exam.title);
                filters_.subject = exam.subject;
                filters_.stage = GradeAnalysisPage::focusStage(exam.subject);
                break;
            }
        }
    }
    rebuildSubjectChips();
    render();
}

// Has to run after data_ or filters_.stage changes and before render(), because it drops a chosen
// subject that the stage's exams do not have; the charts would otherwise be filtered by a subject
// without a chip.
void GradeAnalysisViewController::rebuildSubjectChips()
{
    subjectChips_ = GradeAnalysisPage::subjectChips(data_.exams, filters_.stage);
    if (filters_.subject && !subjectChips_.contains(*filters_.subject)) {
        filters_.subject.reset();
    }
    QList<ChipItem> chips{{QStringLiteral("全部科目"), QStringLiteral("all"), std::nullopt, true}};
    int selected = 0;
    for (const Subject& subject : std::as_const(subjectChips_)) {
        if (filters_.subject == subject) {
            // The list already holds the "all" chip and the subjects before this one, so its size
            // is the index this chip is about to get: 3 for the third subject. With no subject
            // chosen the empty optional equals none of them and 0 stays selected.
            selected = int(chips.size());
        }
        chips.append({SubjectCatalog::title(subject.code()), subject.code(), std::nullopt, true});
    }
    chipRow_->setItems(chips, selected);
    // The stage can also change without a tap, through the focus exam in load(), so the stage row
    // is set from filters_ here.
    for (int index = 0; index < stageChips().size(); ++index) {
        if (stageChips().at(index).first == filters_.stage) {
            stageRow_->setSelectedIndex(index);
        }
    }
}

void GradeAnalysisViewController::stageTap(int index)
{
    if (index < 0 || index >= stageChips().size()) {
        return;
    }
    filters_.stage = stageChips().at(index).first;
    // Stored as the preferred stage, which focusStage() tries first when load() next applies the
    // focus exam.
    SubjectCatalog::setPreferredStage(filters_.stage);
    rebuildSubjectChips();
    render();
}

// Chip 0 stands for no subject, so the others are shifted by one: chip 3 picks subjectChips_[2].
// An index past the end leaves the filter unchanged. The chips need no rebuild, as the set of
// subjects depends on the exams and the stage, not on the chosen subject.
void GradeAnalysisViewController::subjectTap(int index)
{
    if (index == 0) {
        filters_.subject.reset();
    } else if (index - 1 < subjectChips_.size()) {
        filters_.subject = subjectChips_.at(index - 1);
    }
    render();
}

void GradeAnalysisViewController::render()
{
    const GradeAnalysisPage page = GradeAnalysisPage::compute(data_, filters_, focusExamId_);
    statsLabel_->setText(page.overview);

    QList<ScoreChartView::Point> points;
    for (const GradeAnalysisPage::TrendPoint& point : page.trend) {
        points.append({point.label, point.percent, AppTheme::fixed(point.colorHex)});
    }
    // The line takes the colour of the one chosen subject, or the primary colour when subjects are
    // mixed; the points keep the colours that compute() gave them.
    trendChart_->setLineColor(filters_.subject ? subjectColor(filters_.subject->code())
                                               : AppTheme::Colors::primary().color());
    trendChart_->setPoints(points);
    bandChart_->setBars(bandBars(page.bandCounts));
    QList<ScoreBarChartView::Bar> means;
    for (const GradeAnalysisPage::SubjectMean& mean : page.subjectMeans) {
        means.append({SubjectCatalog::title(mean.subject.code()), mean.mean, subjectColor(mean.subject.code()),
                      ScoreFormat::display(mean.mean)});
    }
    subjectChart_->setBars(means);

    // The rank rows are new labels on each render, so the old ones have to go first or the list
    // would grow with every chip tap.
    clearLayout(rankTable_);
    for (const GradeAnalysisPage::RankRow& row : page.rankRows) {
        QLabel* label = row.isSection ? FormStyle::label(row.text, 15, QFont::DemiBold, AppTheme::Colors::title(),
                                                         QStringLiteral("analysisRankSection"))
                                      : FormStyle::label(row.text, 14, QFont::Normal, AppTheme::Colors::label(),
                                                         QStringLiteral("analysisRankRow"));
        label->setWordWrap(true);
        rankTable_->addWidget(label);
    }
}

void GradeAnalysisViewController::exportTap()
{
    // The actions may fire after this screen is gone. The QPointer turns null when the controller
    // is destroyed, and the chosen action then does nothing.
    QPointer<GradeAnalysisViewController> self(this);
    const auto share = [self](bool asPDF) {
        return [self, asPDF] {
            if (self) {
                self->shareExport(asPDF);
            }
        };
    };
    NavigationController* navigation = navigationController();
    QWidget* anchor = navigation ? navigation->navigationBar()->findChild<QWidget*>(exportButtonName) : nullptr;
    // Without a navigation controller, or when its bar has no button of that name, the choice is
    // anchored to the content instead.
    DesktopChoice::presentActions(anchor ? anchor : stack_, QStringLiteral("导出学情分析"),
                                  QStringLiteral("导出当前筛选条件下的图表与统计。"),
                                  {{QStringLiteral("导出 PDF"), false, share(true)},
                                   {QStringLiteral("导出图片"), false, share(false)},
                                   {QStringLiteral("取消"), false, {}}});
}

// Draws stack_ as it stands, so the export follows the chips chosen at that moment. The single PDF
// path is wrapped in a list so that both kinds go to the share sheet alike; on a KivoraError the
// alert is shown and nothing is shared.
void GradeAnalysisViewController::shareExport(bool asPDF)
{
    const QString exportTitle = title().isEmpty() ? QStringLiteral("学情分析") : title();
    QStringList paths;
    try {
        paths = asPDF ? QStringList{GradeAnalysisExport::pdf(stack_, exportTitle)}
                      : GradeAnalysisExport::images(stack_, exportTitle);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法导出"), error.userMessage());
        return;
    }
    ShareSheet::present(this, paths);
}
