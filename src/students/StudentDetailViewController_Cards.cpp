/*
 * Builds the attendance, behaviour, points, score, mistake, comment and work-log cards of the
 * student page. Each builder gets a titled card from StudentArchiveCards::shell() together with
 * the layout to fill, and adds its content or, with nothing recorded, a hint. Attendance,
 * behaviour and scores come from record_, which must be loaded beforehand; the other four cards
 * read their source while being built, and a failed read looks the same as no data. A card does
 * not update itself: after a change the page builds new ones through reload().
 */
#include "students/StudentDetailViewController.h"

#include "mistakes/MistakeRecord.h"
#include "mistakes/MistakeStore.h"
#include "storage/AttendanceKind.h"
#include "storage/CommentKind.h"
#include "storage/LiveRecords.h"
#include "storage/ScoreFormat.h"
#include "storage/ScoreTrendStats.h"
#include "storage/StudentComment.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "students/StudentArchiveCards.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ScoreChartView.h"
#include "ui_kit/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These limits cut only the rows drawn. Summaries are worked out from the full lists.
constexpr int kAttendanceRows = 12;
constexpr int kBehaviorRows = 6;
constexpr int kPointRows = 6;
constexpr int kScoreRows = 4;
constexpr quint32 kGain = 0x059669;

QLabel* summary(const QString& text)
{
    return StudentArchiveCards::text(text, 14, AppTheme::Colors::label(), QStringLiteral("cardSummary"));
}

QLabel* emptyText(const QString& text)
{
    return StudentArchiveCards::text(text, 14, AppTheme::Colors::subtitle(), QStringLiteral("cardEmpty"));
}

// A caption over the card's main line (mistakes, comments).
void addCaptioned(QVBoxLayout* body, const QString& caption, const QString& line, int lines)
{
    body->addWidget(StudentArchiveCards::text(caption, 13, AppTheme::Colors::subtitle(), QStringLiteral("cardCaption")));
    body->addWidget(StudentArchiveCards::text(line, 15, AppTheme::Colors::title(), QStringLiteral("cardLine"), lines));
}

} // namespace

QWidget* StudentDetailViewController::makeAttendanceCard()
{
    QVBoxLayout* body = nullptr;
    QWidget* card = StudentArchiveCards::shell(
        QStringLiteral("attendanceCard"), QStringLiteral("异常考勤"),
        {StudentArchiveCards::button(QStringLiteral("登记今日"), QStringLiteral("registerTodayButton"),
                                     [this] { registerToday(); })},
        body);
    // The check for an empty card, the summary and the rows all use this filtered list, so they
    // cannot disagree; the raw list in record_ may hold more.
    const QList<AttendanceRecord> marks = liveRecords(record_->attendance);
    if (marks.isEmpty()) {
        body->addWidget(emptyText(QStringLiteral("暂无异常记录。正常到校不写入档案。")));
        return card;
    }
    body->addWidget(summary(StudentArchiveExport::attendanceSummary(marks)));
    // mid() copes with a shorter list. With 15 marks the summary covers 15 and the first 12 get a
    // row; with 3 marks all 3 do.
    for (const AttendanceRecord& mark : marks.mid(0, kAttendanceRows)) {
        body->addWidget(StudentArchiveCards::recordRow(mark.occurDate, mark.kind.displayTitle(),
                                                       mark.kind.tintColor(), mark.note.value_or(QString())));
    }
    return card;
}

QWidget* StudentDetailViewController::makeBehaviorCard()
{
    QVBoxLayout* body = nullptr;
    QWidget* card = StudentArchiveCards::shell(
        QStringLiteral("behaviorCard"), QStringLiteral("在校表现"),
        {StudentArchiveCards::button(QStringLiteral("记一笔"), QStringLiteral("addBehaviorButton"),
                                     [this] { addBehaviorTap(); }),
         StudentArchiveCards::button(QStringLiteral("全部"), QStringLiteral("behaviorAllButton"),
                                     [this] { openBehaviorList(); })},
        body);
    const QList<BehaviorRecord> records = liveRecords(record_->behaviors);
    if (records.isEmpty()) {
        body->addWidget(emptyText(QStringLiteral("还没有表现记录。在首页「在校表现」点类型即可写入档案。")));
        return card;
    }
    // One label with two lines: the totals, then the counts by kind.
    body->addWidget(summary(StudentArchiveExport::behaviorTotals(records) + QLatin1Char('\n') +
                            StudentArchiveExport::behaviorKindCounts(records)));
    // Takes the first six in the order the record holds them; nothing is sorted here.
    for (const BehaviorRecord& record : records.mid(0, kBehaviorRows)) {
        // The tint is looked up by the stored code and not by the title, so rewording a title does
        // not change its colour.
        body->addWidget(StudentArchiveCards::recordRow(record.occurDate, behaviorKindTitle(record.kind),
                                                       AppTheme::behaviorTint(storedCode(record.kind)),
                                                       record.content));
    }
    return card;
}

QWidget* StudentDetailViewController::makePointsCard()
{
    // Read once and handed on to makePointsSummary(), so the summary and the entries below it come
    // from the same state.
    const StudentArchivePoints points = StudentArchiveSources::shared().readPoints(localId_);
    QPushButton* pet = StudentArchiveCards::button(QStringLiteral("换宠物"), QStringLiteral("changePetButton"),
                                                   [this] { changePetTap(); });
    pet->setVisible(points.showPet);
    QVBoxLayout* body = nullptr;
    QWidget* card = StudentArchiveCards::shell(
        QStringLiteral("pointsCard"), QStringLiteral("积分"),
        {StudentArchiveCards::button(QStringLiteral("记分"), QStringLiteral("addPointButton"),
                                     [this] { addPointTap(); }),
         pet,
         StudentArchiveCards::button(QStringLiteral("流水"), QStringLiteral("pointLedgerButton"),
                                     [this] { openPointLedger(); })},
        body);
    // Added before the check for entries, so the summary shows even when there is nothing to list.
    body->addWidget(makePointsSummary(points));
    if (points.entries.isEmpty()) {
        body->addWidget(emptyText(QStringLiteral("还没有积分。可在首页「学生积分」点名加减分，或点上方「记分」。")));
        return card;
    }
    for (const StudentArchivePoints::Entry& entry : points.entries.mid(0, kPointRows)) {
        // Only a negative delta gets the danger colour; zero is drawn like a gain. The gain colour
        // fills both halves of the adaptive pair, so it does not vary.
        const AdaptiveColor color = entry.delta < 0 ? AppTheme::Colors::danger() : AdaptiveColor{kGain, kGain};
        body->addWidget(StudentArchiveCards::text(entry.occurDate + QStringLiteral("  ") +
                                                      StudentArchiveExport::signedDelta(entry.delta) +
                                                      QStringLiteral("  ") + entry.title,
                                                  14, color, QStringLiteral("pointEntry"), 2));
    }
    // With 9 entries six are drawn and this line says 3 more. With exactly six it is left out.
    if (points.entries.size() > kPointRows) {
        body->addWidget(StudentArchiveCards::text(
            QStringLiteral("另有 %1 条，点「流水」查看").arg(points.entries.size() - kPointRows), 13,
            AppTheme::Colors::subtitle(), QStringLiteral("pointMore")));
    }
    return card;
}

QWidget* StudentDetailViewController::makePointsSummary(const StudentArchivePoints& points)
{
    // The page lines become one label with line breaks, which serves alone or beside the badge.
    QLabel* label = summary(points.pageLines().join(QLatin1Char('\n')));
    // With the pet switched off the bare label is returned, and the caller adds either form in the
    // same way.
    if (!points.showPet) {
        return label;
    }
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // The pet badge is the points feature's drawing; here it is its species'
    // initial on a disc, and opens the picker like "换宠物".
    QPushButton* badge = StudentArchiveCards::button(points.petSpeciesTitle.left(1), QStringLiteral("petBadge"),
                                                     [this] { changePetTap(); });
    // A 48 pixel square with the radius of 24 set below makes a disc; change the two numbers
    // together.
    badge->setFixedSize(48, 48);
    badge->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border-radius: 24px; }")
                             .arg(AppTheme::Colors::primary().color().name()));
    layout->addWidget(badge);
    // The stretch gives the text all the width that the badge leaves.
    layout->addWidget(label, 1);
    return row;
}

QWidget* StudentDetailViewController::makeScoreCard()
{
    QVBoxLayout* body = nullptr;
    QWidget* card = StudentArchiveCards::shell(
        QStringLiteral("scoreCard"), QStringLiteral("成绩波动"),
        {StudentArchiveCards::button(QStringLiteral("查看图表"), QStringLiteral("scoreChartButton"),
                                     [this] { openScoreChart(); })},
        body);
    const QList<StudentScore> scores = liveRecords(record_->scores);
    auto* chart = new ScoreChartView;
    chart->setObjectName(QStringLiteral("scoreChart"));
    chart->setFixedHeight(180);
    // The small chart is only for looking at: mouse events pass through to the widget beneath it.
    chart->setAttribute(Qt::WA_TransparentForMouseEvents);
    QList<ScoreChartView::Point> chartPoints;
    // Percentages are plotted and not raw scores, because each score carries its own full mark and
    // the points have to share one scale. The colour tells the subjects apart.
    for (const StudentScore& score : scores) {
        chartPoints << ScoreChartView::Point{StudentDateFormat::shortForm(score.examDate),
                                             ScoreTrendStats::percent(score),
                                             AppTheme::fixed(SubjectCatalog::colorHex(score.subject.code()))};
    }
    chart->setPoints(chartPoints);
    // Added before the check for statistics, so the card keeps its chart area even without scores
    // and the hint stands below it.
    body->addWidget(chart);
    const auto stats = ScoreTrendStats::from(scores);
    if (!stats) {
        body->addWidget(emptyText(QStringLiteral("还没有成绩。在首页「成绩管理」创建考试并填写后，会显示波动图。")));
        return card;
    }
    // The change text follows the average directly, with no separator put between them here.
    body->addWidget(summary(QStringLiteral("共 %1 次  ·  百分制平均 %2").arg(stats->count).arg(ScoreFormat::display(stats->average)) +
                            StudentArchiveExport::scoreChange(stats->latest, stats->previous)));
    // Walks back from the end, so the last scores in the list come first. With 10 scores the
    // indexes are 9, 8, 7 and 6; with 2 they are 1 and 0. The index must be signed, since it
    // reaches -1 when the list runs out.
    for (qsizetype i = scores.size() - 1; i >= 0 && i >= scores.size() - kScoreRows; --i) {
        const StudentScore& score = scores.at(i);
        body->addWidget(StudentArchiveCards::text(
            score.examDate + QStringLiteral("  ") + SubjectCatalog::title(score.subject.code()) + QLatin1Char(' ') +
                score.examTitle + QStringLiteral("  ") + ScoreFormat::display(score.score) + QLatin1Char('/') +
                ScoreFormat::display(score.fullScore),
            14, AppTheme::Colors::title(), QStringLiteral("scoreLine"), 2));
    }
    return card;
}

QWidget* StudentDetailViewController::makeMistakeCard()
{
    QVBoxLayout* body = nullptr;
    QWidget* card = StudentArchiveCards::shell(
        QStringLiteral("mistakeCard"), QStringLiteral("错题"),
        {StudentArchiveCards::button(QStringLiteral("去记录"), QStringLiteral("mistakeButton"),
                                     [this] { openMistake(); })},
        body);
    // Stays empty when the read throws, so the card then shows the same hint as for a student
    // without mistakes.
    QList<MistakeRecord> mistakes;
    try {
        mistakes = MistakeStore::shared().list(localId_, true);
    } catch (const std::exception&) {
    }
    if (mistakes.isEmpty()) {
        body->addWidget(emptyText(QStringLiteral("还没有错题。点「去记录」可拍照入库、拍照识字，或从图片导入。")));
        return card;
    }
    // A mistake without a mastered date counts as still to be corrected.
    const auto pending = std::count_if(mistakes.cbegin(), mistakes.cend(),
                                       [](const MistakeRecord& mistake) { return !mistake.masteredAt; });
    const MistakeRecord& first = mistakes.first();
    // With 5 mistakes of which 2 are open, the caption gives 2 and the subject of the first
    // mistake in the list. Once all 5 are mastered it gives 5 and names no subject.
    const QString caption = pending > 0 ? QStringLiteral("待订正 %1 条  ·  ").arg(pending) +
                                              SubjectCatalog::title(first.subject.code())
                                        : QStringLiteral("已掌握 %1 条").arg(mistakes.size());
    addCaptioned(body, caption, first.title, 3);
    return card;
}

QWidget* StudentDetailViewController::makeCommentCard()
{
    QVBoxLayout* body = nullptr;
    QWidget* card = StudentArchiveCards::shell(
        QStringLiteral("commentCard"), QStringLiteral("教师评语"),
        {StudentArchiveCards::button(QStringLiteral("去管理"), QStringLiteral("commentButton"),
                                     [this] { openComment(); })},
        body);
    // Comments are read from the store here and not taken from record_; a failed read leaves the
    // list empty and leads to the hint.
    QList<StudentComment> comments;
    try {
        comments = StudentStore::shared().listComments(localId_);
    } catch (const std::exception&) {
    }
    if (comments.isEmpty()) {
        body->addWidget(emptyText(QStringLiteral("还没有评语。点「去管理」可根据成绩、考勤、在校表现自动生成。")));
        return card;
    }
    // Relies on the store listing the newest comment first. openComment() takes the first one too,
    // so the editor opens on the comment shown here.
    const StudentComment& newest = comments.first();
    addCaptioned(body,
                 commentKindTitle(newest.kind) + QStringLiteral("  ·  ") +
                     StudentArchiveExport::commentSourceTitle(newest.source),
                 newest.body, 6);
    return card;
}

QWidget* StudentDetailViewController::makeWorkLogCard()
{
    QVBoxLayout* body = nullptr;
    // Has no buttons: entries are linked to the student from the work log, as the hint below says.
    QWidget* card = StudentArchiveCards::shell(QStringLiteral("workLogCard"), QStringLiteral("工作留痕"), {}, body);
    // Kept in a member because openWorkLog() looks entries up by index after this method has
    // returned. The list and the rows are renewed together, which keeps the indexes in step.
    linkedWorkLogs_ = StudentArchiveSources::shared().readWorkLogs(localId_);
    if (linkedWorkLogs_.isEmpty()) {
        body->addWidget(emptyText(QStringLiteral("还没有关联留痕。在工作留痕里关联该学生即可出现。")));
        return card;
    }
    for (int index = 0; index < linkedWorkLogs_.size(); ++index) {
        // The whole row is one flat button with labels laid out inside it, so a click anywhere on
        // it opens the entry.
        auto* row = new QPushButton;
        row->setObjectName(QStringLiteral("workLogRow"));
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        row->setAccessibleDescription(QStringLiteral("打开工作留痕编辑"));
        row->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; padding: 4px 0; }"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 4, 0, 4);
        QLabel* text = StudentArchiveCards::text(linkedWorkLogs_.at(index).text, 15, AppTheme::Colors::title(),
                                                 QStringLiteral("workLogText"), 2);
        // Lets the click through to the button; the chevron below needs the same.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(text, 1);
        QLabel* chevron = FormStyle::label(QStringLiteral("›"), 23, QFont::Normal, AppTheme::Colors::primary(),
                                           QStringLiteral("workLogChevron"));
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(chevron);
        // A push button works out its size from its own text and icon, which are unset here, and
        // not from the layout inside it. The height therefore comes from the label plus the 4 + 4
        // pixel margins: a 40 pixel text gives at least 48.
        row->setMinimumHeight(text->sizeHint().height() + 8);
        // Captures the index and not the entry, so a row never holds on to an element of a list
        // that has since been replaced.
        QObject::connect(row, &QPushButton::clicked, this, [this, index] { openWorkLog(index); });
        body->addWidget(row);
    }
    return card;
}
