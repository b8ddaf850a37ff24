/*
 * Computes the contents of the grade analysis page as plain values from the exams, scores and
 * students of a class. compute() filters by stage and subject; one pass over the scores then feeds
 * the band counts, the subject means and the percents behind the overview, while the filtered
 * exams give the trend. The ranking differs: it takes the focus exam's scores from the unfiltered
 * data. Scores are compared as percentages, so exams with different full scores can stand side by
 * side.
 */
#include "grades/GradeAnalysisPage.h"

#include "storage/ScoreBand.h"
#include "storage/ScoreFormat.h"
#include "storage/ScoreTrendStats.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentNumberOrder.h"
#include "storage/StudentShownName.h"
#include "storage/SubjectCatalog.h"

#include <algorithm>

namespace {

constexpr int kRankedLines = 8;
constexpr int kWatchLines = 10;
constexpr int kDeclineLines = 8;
constexpr double kPassPercent = 60;
constexpr double kExcellentPercent = 90;
constexpr double kNotableDrop = 10;
const QString wideGap = QStringLiteral("    ");

// Stage membership by subject code, looked up once per code.
class StageTest {
public:
    explicit StageTest(SchoolStage stage)
        : stage_(stage)
    {
    }
    bool passes(const Subject& subject)
    {
        // All means no stage filter, so the catalog isn't consulted.
        if (stage_ == SchoolStage::All) {
            return true;
        }
        auto found = known_.constFind(subject.code());
        if (found == known_.cend()) {
            found = known_.insert(subject.code(), SubjectCatalog::stages(subject.code()).contains(stage_));
        }
        return *found;
    }

private:
    SchoolStage stage_;
    QHash<QString, bool> known_;
};

// Orders subjects by the title shown, not by code. Subjects whose titles compare equal keep their
// earlier order under the stable sorts that use this.
bool byTitle(const Subject& a, const Subject& b)
{
    return StudentNumberOrder::compareNumbers(SubjectCatalog::title(a.code()), SubjectCatalog::title(b.code())) < 0;
}

QString nameOf(const StudentShownName& shown, const QString& localId)
{
    return shown.of(localId, QStringLiteral("学生"));
}

// Needs a total above zero; overviewText() returns early for an empty list. 3 of 8 gives 37.5%.
QString rate(int count, int total)
{
    return ScoreFormat::display(double(count) / total * 100) + QLatin1Char('%');
}

QString overviewText(int examCount, const QList<double>& percents)
{
    QString text = QStringLiteral("考试 %1 场  ·  成绩记录 %2 条").arg(examCount).arg(percents.size());
    // This return also protects the code below, which divides by the count and dereferences the
    // minimum and maximum.
    if (percents.isEmpty()) {
        return text + QStringLiteral("\n还没有可统计的分数。录入或导入成绩后，这里会生成图表。");
    }
    double sum = 0;
    int excellent = 0;
    int passed = 0;
    for (double percent : percents) {
        sum += percent;
        // An excellent score counts as passed too. For 95, 70, 50 and 45 the mean is 65, the
        // excellent rate 1 of 4 (25%) and the pass rate 2 of 4 (50%).
        excellent += percent >= kExcellentPercent ? 1 : 0;
        passed += percent >= kPassPercent ? 1 : 0;
    }
    const auto [lowest, highest] = std::minmax_element(percents.cbegin(), percents.cend());
    const int total = int(percents.size());
    return text + QStringLiteral("\n班级均分 ") + ScoreFormat::display(sum / total) + QStringLiteral("（百分制）") +
           QStringLiteral("\n优秀率 ") + rate(excellent, total) + QStringLiteral("   及格率 ") + rate(passed, total) +
           QStringLiteral("\n最高 ") + ScoreFormat::display(*highest) + QStringLiteral("   最低 ") +
           ScoreFormat::display(*lowest);
}

// The focus exam's scores, best percent first, equal percents by student number.
QList<StudentScore> ranked(const QList<StudentScore>& scores, const QString& examLocalId,
                           const QHash<QString, StudentListItem>& students)
{
    QList<StudentScore> list;
    for (const StudentScore& score : scores) {
        if (score.examLocalId == examLocalId) {
            list.append(score);
        }
    }
    const auto number = [&](const StudentScore& score) {
        const auto found = students.constFind(score.studentLocalId);
        // A score whose student isn't in the map is kept and compared with an empty number.
        return found == students.cend() ? QString() : found->studentNo;
    };
    // Scores that tie on both percent and number keep their input order, so the same data gives
    // the same ranking each time.
    std::stable_sort(list.begin(), list.end(), [&](const StudentScore& a, const StudentScore& b) {
        const double pa = ScoreTrendStats::percent(a);
        const double pb = ScoreTrendStats::percent(b);
        if (pa != pb) {
            return pa > pb;
        }
        return StudentNumberOrder::compareNumbersPlain(number(a), number(b)) < 0;
    });
    return list;
}

// Compares each student's last two scores by exam date and gives one line per notable drop. Scores
// are grouped by student alone, so the caller's filter decides which subjects take part. Students
// with fewer than two scores are left out.
QStringList declinesOf(const QList<const StudentScore*>& scores, const QHash<QString, StudentListItem>& students)
{
    QHash<QString, QList<const StudentScore*>> byStudent;
    for (const StudentScore* score : scores) {
        byStudent[score->studentLocalId].append(score);
    }
    const StudentShownName shown(students.values());
    QStringList lines;
    for (auto group = byStudent.begin(); group != byStudent.end(); ++group) {
        QList<const StudentScore*>& list = group.value();
        if (list.size() < 2) {
            continue;
        }
        // Scores with the same date keep the order in which they came in, which then decides which
        // of them counts as the last.
        std::stable_sort(list.begin(), list.end(),
                         [](const StudentScore* a, const StudentScore* b) { return a->examDate < b->examDate; });
        const double previous = ScoreTrendStats::percent(*list.at(list.size() - 2));
        const double last = ScoreTrendStats::percent(*list.last());
        const double drop = previous - last;
        // 85 % then 75 % is a drop of 10 even where the division leaves a trace below it.
        if (drop >= kNotableDrop - 1e-9) {
            lines.append(nameOf(shown, group.key()) + wideGap + ScoreFormat::display(previous) +
                         QStringLiteral(" → ") + ScoreFormat::display(last) + wideGap + QStringLiteral("↓") +
                         ScoreFormat::display(drop));
        }
    }
    // QHash gives its groups in no fixed order, so the lines are sorted to make the result
    // repeatable. They sort as text, beginning with the name, not by the size of the drop;
    // compute() shows the first kDeclineLines of this order.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Appends two blocks for one exam: its best scores, then those below the pass mark. The flag in
// each row is true for the headings. An exam without scores still gets both headings, each
// followed by its placeholder line.
void addRanking(QList<GradeAnalysisPage::RankRow>& rows, const ScoreExam& exam, const GradeAnalysisData& data)
{
    rows.append({QStringLiteral("「") + exam.title + QStringLiteral("」排名"), true});
    const QList<StudentScore> list = ranked(data.scores, exam.localId, data.students);
    const StudentShownName shown(data.students.values());
    if (list.isEmpty()) {
        rows.append({QStringLiteral("本场还没有成绩"), false});
    }
    for (int position = 0; position < qMin(kRankedLines, int(list.size())); ++position) {
        const StudentScore& score = list.at(position);
        // The number is the position in the sorted list, so equal percents get successive places
        // rather than a shared one.
        rows.append({QString::number(position + 1) + QStringLiteral(".  ") +
                         nameOf(shown, score.studentLocalId) + wideGap + ScoreFormat::display(score.score) +
                         QLatin1Char('/') + ScoreFormat::display(score.fullScore) + wideGap +
                         ScoreBands::title(ScoreBands::of(ScoreTrendStats::percent(score))),
                     false});
    }
    // The weakest need attention most: the lowest first, and a count of the rest.
    rows.append({QStringLiteral("需关注（百分制低于 60）"), true});
    QList<StudentScore> weak;
    // The list is sorted best first, so walking it backwards gives the weakest first without
    // another sort.
    for (auto score = list.crbegin(); score != list.crend(); ++score) {
        if (ScoreTrendStats::percent(*score) < kPassPercent) {
            weak.append(*score);
        }
    }
    if (weak.isEmpty()) {
        rows.append({QStringLiteral("本场没有待及格学生"), false});
    }
    for (const StudentScore& score : weak.mid(0, kWatchLines)) {
        rows.append({nameOf(shown, score.studentLocalId) + wideGap + ScoreFormat::display(score.score) +
                         QStringLiteral("  （") + ScoreFormat::display(ScoreTrendStats::percent(score)) +
                         QStringLiteral("）"),
                     false});
    }
    // With 13 weak scores, ten are listed and this line counts the other 3.
    if (weak.size() > kWatchLines) {
        rows.append({QStringLiteral("…另有 %1 人").arg(weak.size() - kWatchLines), false});
    }
}

} // namespace

GradeAnalysisPage GradeAnalysisPage::compute(const GradeAnalysisData& data, const GradeAnalysisFilters& filters,
                                             const std::optional<QString>& focusExamId)
{
    StageTest stage(filters.stage);
    // Both filters must agree; an unset subject filter lets every subject of the stage through.
    const auto passes = [&](const Subject& subject) {
        return stage.passes(subject) && (!filters.subject || *filters.subject == subject);
    };
    // These pointers refer into data, which has to stay unchanged while compute() runs. The page
    // itself receives values, not the pointers.
    QList<const ScoreExam*> exams;
    for (const ScoreExam& exam : data.exams) {
        if (passes(exam.subject)) {
            exams.append(&exam);
        }
    }
    // The filtered scores are only pointed at: copying 100,000 scores would cost more than the page.
    QList<const StudentScore*> scores;
    scores.reserve(data.scores.size());
    QList<double> percents;
    percents.reserve(data.scores.size());
    QHash<QString, QPair<double, int>> bySubject;
    GradeAnalysisPage page;
    for (const StudentScore& score : data.scores) {
        if (!passes(score.subject)) {
            continue;
        }
        const double percent = ScoreTrendStats::percent(score);
        scores.append(&score);
        percents.append(percent);
        // The band's enum value is the index, so bandCounts must have a slot for each band.
        ++page.bandCounts[int(ScoreBands::of(percent))];
        // operator[] starts a new subject at a sum of 0 and a count of 0. An entry is therefore
        // created together with its first score, and the division for the means below can't meet a
        // zero count.
        QPair<double, int>& mean = bySubject[score.subject.code()];
        mean.first += percent;
        ++mean.second;
    }
    page.overview = overviewText(int(exams.size()), percents);

    // Runs backwards, so the trend is in the reverse order of data.exams. Exams without an
    // average, or with a full score of 0 that would make the division meaningless, give no point.
    // An average of 120 out of 150 gives 80.
    for (auto exam = exams.crbegin(); exam != exams.crend(); ++exam) {
        if ((*exam)->averageScore && (*exam)->fullScore > 0) {
            page.trend.append({StudentDateFormat::shortForm((*exam)->examDate),
                               *(*exam)->averageScore / (*exam)->fullScore * 100,
                               SubjectCatalog::colorHex((*exam)->subject.code())});
        }
    }

    QList<Subject> subjects;
    for (auto entry = bySubject.cbegin(); entry != bySubject.cend(); ++entry) {
        subjects.append(Subject(entry.key()));
    }
    // The hash yields the subjects in no fixed order; sorting by title gives the means a steady
    // one.
    std::stable_sort(subjects.begin(), subjects.end(), byTitle);
    for (const Subject& subject : std::as_const(subjects)) {
        const QPair<double, int> mean = bySubject.value(subject.code());
        page.subjectMeans.append({subject, mean.first / mean.second});
    }

    const ScoreExam* focus = nullptr;
    if (focusExamId) {
        // An explicitly chosen exam is looked up among all exams, so it's ranked even when the
        // filters exclude its subject. An id that isn't found leaves focus null and gives the hint
        // line, not the first exam.
        const auto found = std::find_if(data.exams.cbegin(), data.exams.cend(),
                                        [&](const ScoreExam& exam) { return exam.localId == *focusExamId; });
        focus = found == data.exams.cend() ? nullptr : &*found;
    } else if (!exams.isEmpty()) {
        // Without a chosen exam the first one that passes the filters is ranked.
        focus = exams.first();
    }
    if (focus) {
        addRanking(page.rankRows, *focus, data);
    } else {
        page.rankRows.append({QStringLiteral("创建考试并录入成绩后，可查看排名"), false});
    }
    const QStringList declines = declinesOf(scores, data.students);
    if (!declines.isEmpty()) {
        page.rankRows.append({QStringLiteral("较上次明显下滑（≥10 分）"), true});
        for (const QString& line : declines.mid(0, kDeclineLines)) {
            page.rankRows.append({line, false});
        }
    }
    return page;
}

QList<Subject> GradeAnalysisPage::subjectChips(const QList<ScoreExam>& exams, SchoolStage stage)
{
    StageTest test(stage);
    QList<Subject> subjects;
    for (const ScoreExam& exam : exams) {
        // A subject is added at its first exam and skipped at later ones, so each chip appears
        // once.
        if (!subjects.contains(exam.subject) && test.passes(exam.subject)) {
            subjects.append(exam.subject);
        }
    }
    std::stable_sort(subjects.begin(), subjects.end(), byTitle);
    return subjects;
}

// Picks one stage to show a subject under: the preferred stage if the subject belongs to it, else
// its first stage in the order listed here. With Senior preferred, a subject that belongs to
// Primary and Junior gives Primary. A subject with none of these stages gives All, which filters
// nothing out.
SchoolStage GradeAnalysisPage::focusStage(const Subject& subject)
{
    const SchoolStages stages = SubjectCatalog::stages(subject.code());
    const SchoolStage preferred = SubjectCatalog::preferredStage();
    if (preferred != SchoolStage::All && stages.contains(preferred)) {
        return preferred;
    }
    for (SchoolStage stage : {SchoolStage::Primary, SchoolStage::Junior, SchoolStage::Senior, SchoolStage::University,
                              SchoolStage::Custom}) {
        if (stages.contains(stage)) {
            return stage;
        }
    }
    return SchoolStage::All;
}

QStringList GradeAnalysisPage::decliningStudents(const QList<StudentScore>& scores,
                                                 const QHash<QString, StudentListItem>& students)
{
    // Pointing at the scores lets this share declinesOf() with compute() without copying them; the
    // pointers are used only within this call, while scores is alive.
    QList<const StudentScore*> pointers;
    pointers.reserve(scores.size());
    for (const StudentScore& score : scores) {
        pointers.append(&score);
    }
    return declinesOf(pointers, students);
}
