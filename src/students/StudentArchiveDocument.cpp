/*
 * Turns one student's stored data into the archive document, a list of titled, meta, heading and
 * line blocks plus a file name. document() loads the student, comments and mistakes, writes the
 * title and two meta lines, then calls one append function for each chosen section. Those
 * functions share a single Writer and add to its end, so the order of the calls is the order on
 * the page. A section without data still gets its heading and a line saying so. Failed reads of
 * the class name, custom fields, comments and mistakes are absorbed, while an exception from
 * loading the student reaches the caller.
 */
#include "mistakes/MistakeRecord.h"
#include "mistakes/MistakeSource.h"
#include "mistakes/MistakeStore.h"
#include "mistakes/MistakeWrongType.h"
#include "platform/Clock.h"
#include "platform/ExportFile.h"
#include "storage/ClassStore.h"
#include "storage/CommentKind.h"
#include "storage/LiveRecords.h"
#include "storage/SchoolClass.h"
#include "storage/ScoreFormat.h"
#include "storage/ScoreTrendStats.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentComment.h"
#include "storage/StudentCustomField.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentShownName.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "students/StudentArchiveExport.h"
#include "students/StudentArchiveExportError.h"
#include "students/StudentArchiveRows.h"
#include "students/StudentArchiveSources.h"

#include <QSet>
#include <cmath>

namespace StudentArchiveExport {

namespace {

// The limit of ledger lines in the points section: with 45 entries, 40 are written and a closing
// line counts the other 5.
constexpr int kPointEntryLines = 40;
const QString kDot = QStringLiteral("  ·  ");
const QString kUnfilled = QStringLiteral("未填写（选填）");

// The blocks of a document under construction.
class Writer {
public:
    void title(const QString& text) { blocks << Block{Block::Kind::Title, text}; }
    void meta(const QString& text) { blocks << Block{Block::Kind::Meta, text}; }
    void heading(const QString& text) { blocks << Block{Block::Kind::Heading, text}; }
    void line(const QString& text) { blocks << Block{Block::Kind::Line, text}; }
    // Joins label and value with a full-width colon, as in "姓名：王芳".
    void labelled(const QString& label, const QString& value) { line(label + QStringLiteral("：") + value); }
    void rows(const QList<Row>& rows)
    {
        for (const Row& row : rows) {
            labelled(row.first, row.second);
        }
    }

    QList<Block> blocks;
};

// Runs `read` and gives its result, or an empty value of the same type when it throws a
// std::exception; anything else thrown passes through. A failed read therefore looks like one that
// found nothing: the comments section would say 还没有评语。 in both cases.
template <typename Read> auto orEmpty(Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const std::exception&) {
        return {};
    }
}

// Both ways of having no class, a load that finds none and a load that throws, end at the general
// name below, so the meta line is not left without a class.
QString className()
{
    try {
        if (const auto schoolClass = ClassStore::shared().load(ClassStore::shared().currentClassId())) {
            return schoolClass->displayName();
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("本班");
}

void appendBasic(Writer& out, const StudentAggregate& record)
{
    const StudentProfile& profile = record.profile;
    out.heading(QStringLiteral("基本信息"));
    out.rows({{QStringLiteral("姓名"), profile.name},
              {QStringLiteral("性别"), genderTitle(profile.gender)},
              {QStringLiteral("学号"), profile.studentNo},
              {QStringLiteral("出生日期"), display(profile.birthday)},
              {QStringLiteral("民族"), profile.ethnicity},
              {QStringLiteral("身份证号"), display(profile.idCard)},
              {QStringLiteral("联系方式"), display(profile.phone)}});
    // Each defined field gets a line, whether or not this student has a value for it. If the
    // definitions can't be read, the loop runs zero times and the section goes on with the family
    // part.
    for (const StudentCustomField& field : orEmpty([] { return StudentStore::shared().listCustomFields(); })) {
        out.labelled(field.title, display(StudentArchiveRows::customValue(record, field.localId)));
    }

    out.heading(QStringLiteral("家庭信息"));
    // No early return here, unlike the health part: address, situation and note follow even for a
    // student without guardians.
    if (record.guardians.isEmpty()) {
        out.line(QStringLiteral("未填写监护人"));
    }
    out.rows(guardianRows(record.guardians));
    out.rows({{QStringLiteral("家庭住址"), display(profile.homeAddress)},
              {QStringLiteral("家庭情况"), familySituationsText(profile.familySituations)},
              {QStringLiteral("情况备注"), display(profile.familyNote)}});

    out.heading(QStringLiteral("健康基础信息"));
    // Returning is right only because health comes last; anything added after it would be skipped
    // for students without health data.
    if (record.health.isEmpty()) {
        out.line(kUnfilled);
        return;
    }
    out.rows({{QStringLiteral("血型"), storedTitle(record.health.bloodType)},
              {QStringLiteral("过敏史"), display(record.health.allergies)},
              {QStringLiteral("慢性病 / 体质"), display(record.health.chronicDiseases)},
              {QStringLiteral("健康备注"), display(record.health.notes)}});
}

void appendResidence(Writer& out, const StudentAggregate& record)
{
    const ResidenceRecord& residence = record.residence;
    out.heading(QStringLiteral("住宿信息"));
    if (residence.isEmpty()) {
        out.line(kUnfilled);
        return;
    }
    out.labelled(QStringLiteral("住宿类型"), storedTitle(residence.residenceType));
    // Building, room and bed are written for boarders alone; other residence types go straight on
    // to meals.
    if (residence.residenceType == ResidenceType::Boarding) {
        out.rows({{QStringLiteral("宿舍楼"), display(residence.dormBuilding)},
                  {QStringLiteral("宿舍号"), display(residence.dormRoom)},
                  {QStringLiteral("床位号"), display(residence.bedNo)}});
    }
    // An unknown answer here, as for evening study and commuting, leaves its line out, while the
    // residence note always gets one.
    if (residence.mealsAtSchool != TriState::Unknown) {
        out.labelled(QStringLiteral("在校就餐"), storedTitle(residence.mealsAtSchool));
    }
    if (residence.eveningStudy != TriState::Unknown) {
        out.labelled(QStringLiteral("晚托/晚自习"), storedTitle(residence.eveningStudy));
    }
    if (residence.commuteMode != CommuteMode::Unknown) {
        out.labelled(QStringLiteral("上下学方式"), storedTitle(residence.commuteMode));
    }
    out.labelled(QStringLiteral("住宿备注"), display(residence.notes));
}

void appendAttendance(Writer& out, const StudentAggregate& record)
{
    out.heading(QStringLiteral("异常考勤"));
    // Emptiness, summary and lines all use this filtered list, so a student whose records are all
    // filtered out gets the "no records" text and the summary agrees with the lines below it.
    const QList<AttendanceRecord> marks = liveRecords(record.attendance);
    if (marks.isEmpty()) {
        out.line(QStringLiteral("暂无异常记录。正常到校不写入档案。"));
        return;
    }
    out.line(attendanceSummary(marks));
    for (const AttendanceRecord& mark : marks) {
        // A missing note and one of spaces both become empty, so the line ends after the kind
        // without trailing separators.
        const QString note = mark.note.value_or(QString()).trimmed();
        out.line(mark.occurDate + QStringLiteral("  ") + mark.kind.displayTitle() +
                 (note.isEmpty() ? QString() : QStringLiteral("  ") + note));
    }
}

void appendBehavior(Writer& out, const StudentAggregate& record)
{
    out.heading(QStringLiteral("在校表现"));
    const QList<BehaviorRecord> records = liveRecords(record.behaviors);
    if (records.isEmpty()) {
        out.line(QStringLiteral("还没有表现记录。"));
        return;
    }
    out.line(behaviorTotals(records));
    out.line(behaviorKindCounts(records));
    for (const BehaviorRecord& each : records) {
        out.line(each.occurDate + QStringLiteral("  ") + behaviorKindTitle(each.kind) + QStringLiteral("  ") +
                 each.content);
    }
}

void appendPoints(Writer& out, const QString& studentLocalId)
{
    out.heading(QStringLiteral("积分"));
    // Read here and not up front in document(), so the points source is asked only when the
    // section is chosen. The call isn't wrapped in orEmpty(): an exception from it ends the whole
    // export.
    const StudentArchivePoints points = StudentArchiveSources::shared().readPoints(studentLocalId);
    out.line(points.documentLine());
    if (points.entries.isEmpty()) {
        out.line(QStringLiteral("还没有积分流水。"));
        return;
    }
    // Gives the full number of entries, not the number of lines written below.
    out.line(QStringLiteral("共 %1 条流水").arg(points.entries.size()));
    // mid() stops at the end of a shorter list, so no size check is needed. The entries kept are
    // the first ones in the order the source gives them.
    for (const StudentArchivePoints::Entry& entry : points.entries.mid(0, kPointEntryLines)) {
        const bool hasNote = entry.note && !entry.note->isEmpty();
        out.line(entry.occurDate + QStringLiteral("  ") + signedDelta(entry.delta) + QStringLiteral("  ") +
                 entry.title + (hasNote ? QStringLiteral("  ") + *entry.note : QString()));
    }
    if (points.entries.size() > kPointEntryLines) {
        out.line(QStringLiteral("…其余 %1 条略").arg(points.entries.size() - kPointEntryLines));
    }
}

void appendScores(Writer& out, const StudentAggregate& record)
{
    out.heading(QStringLiteral("成绩波动"));
    const QList<StudentScore> scores = liveRecords(record.scores);
    const auto stats = ScoreTrendStats::from(scores);
    // Also guards the dereferences of `stats` below.
    if (!stats) {
        out.line(QStringLiteral("还没有成绩。"));
        return;
    }
    // The count fills %1 first; the call with three strings then fills %2 to %4 in one pass. The
    // change since the previous score is appended afterwards, outside the pattern.
    out.line(QStringLiteral("共 %1 次  ·  百分制平均 %2  ·  最高 %3  ·  最低 %4")
                 .arg(stats->count)
                 .arg(ScoreFormat::display(stats->average), ScoreFormat::display(stats->highest),
                      ScoreFormat::display(stats->lowest)) +
             scoreChange(stats->latest, stats->previous));
    // Walks the list from its end, so the last score of the list is written first.
    for (auto score = scores.crbegin(); score != scores.crend(); ++score) {
        const QString comment = score->comment.value_or(QString());
        out.line(score->examDate + QStringLiteral("  ") + SubjectCatalog::title(score->subject.code()) +
                 QLatin1Char(' ') + score->examTitle + QStringLiteral("  ") + ScoreFormat::display(score->score) +
                 QLatin1Char('/') + ScoreFormat::display(score->fullScore) + QStringLiteral("（百分制 ") +
                 ScoreFormat::display(ScoreTrendStats::percent(*score)) + QStringLiteral("）") +
                 (comment.trimmed().isEmpty() ? QString() : QStringLiteral("  ") + comment));
    }
}

void appendMistakes(Writer& out, const QList<MistakeRecord>& items)
{
    out.heading(QStringLiteral("错题"));
    if (items.isEmpty()) {
        out.line(QStringLiteral("还没有错题。"));
        return;
    }
    // Only pending items are counted and the rest are taken as mastered, so the two numbers always
    // add up to the total.
    const auto pending = std::count_if(items.cbegin(), items.cend(),
                                       [](const MistakeRecord& item) { return item.isPending(); });
    const auto mastered = items.size() - pending;
    // The early return above keeps the divisor from being zero. Three items with one pending give
    // 2 / 3 * 100 = 66.67, rounded to 67.
    const long rate = std::lround(double(mastered) / double(items.size()) * 100);
    // The last percent sign has no digit after it, so arg() leaves it in the text: a rate of 67
    // reads 掌握率 67%.
    out.line(QStringLiteral("共 %1 题  ·  待订正 %2  ·  已掌握 %3  ·  掌握率 %4%")
                 .arg(items.size())
                 .arg(pending)
                 .arg(mastered)
                 .arg(rate));
    // A list of pairs and not a map, because it keeps the subjects in the order they first appear,
    // which later decides between equal counts.
    QList<QPair<QString, int>> bySubject;
    for (const MistakeRecord& item : items) {
        const QString title = SubjectCatalog::title(item.subject.code());
        // Groups by the shown title, so subject codes that share a title are counted together.
        auto found = std::find_if(bySubject.begin(), bySubject.end(), [&](const auto& pair) { return pair.first == title; });
        if (found == bySubject.end()) {
            bySubject << qMakePair(title, 1);
        } else {
            ++found->second;
        }
    }
    // Largest count first, and stable, so ties keep their first appearance: 数学 2, 语文 2, 英语 3
    // becomes 英语, 数学, 语文.
    std::stable_sort(bySubject.begin(), bySubject.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    QStringList parts;
    // Names at most four subjects. Items of the others are missing from this line only; the loop
    // below lists every item.
    for (const auto& [title, count] : bySubject.mid(0, 4)) {
        parts << title + QLatin1Char(' ') + QString::number(count);
    }
    out.line(QStringLiteral("科目分布：") + parts.join(kDot));
    for (const MistakeRecord& item : items) {
        out.line(item.occurDate + QStringLiteral("  ") + SubjectCatalog::title(item.subject.code()) +
                 QStringLiteral("  ") + mistakeSourceTitle(item.source) + QStringLiteral("  ") +
                 mistakeWrongTypeTitle(item.wrongType) + QStringLiteral("  ") +
                 (item.isPending() ? QStringLiteral("待订正") : QStringLiteral("已掌握")) + QStringLiteral("  ") +
                 item.title);
    }
}

void appendComments(Writer& out, const QList<StudentComment>& items)
{
    out.heading(QStringLiteral("评语"));
    if (items.isEmpty()) {
        out.line(QStringLiteral("还没有评语。"));
        return;
    }
    // The kinds already written. Only the first comment of a kind goes into the document, so the
    // order of `items` decides which one: kinds A, B, A give the first two comments and skip the
    // third.
    QSet<int> written;
    for (const StudentComment& comment : items) {
        if (written.contains(int(comment.kind))) {
            continue;
        }
        written.insert(int(comment.kind));
        out.line(QStringLiteral("【") + commentKindTitle(comment.kind) + QStringLiteral("】") + comment.title + kDot +
                 commentSourceTitle(comment.source));
        out.line(comment.body);
    }
}

} // namespace

QString sectionTitle(StudentExportSection section)
{
    switch (section) {
    case StudentExportSection::Basic:
        return QStringLiteral("基本信息");
    case StudentExportSection::Attendance:
        return QStringLiteral("考勤");
    case StudentExportSection::Behavior:
        return QStringLiteral("在校表现");
    case StudentExportSection::Scores:
        return QStringLiteral("成绩波动");
    case StudentExportSection::Mistakes:
        return QStringLiteral("错题");
    case StudentExportSection::Comments:
        return QStringLiteral("评语");
    case StudentExportSection::Points:
        return QStringLiteral("积分");
    // Leaves the switch for the return below, which gives the function a result on every path
    // without a default label, so a compiler can still warn about an enumerator that has no case.
    case StudentExportSection::Residence:
        break;
    }
    return QStringLiteral("住宿信息");
}

Document document(const QString& localId, const Sections& sections)
{
    // Refused before a store is read, as the result would hold only the title and meta lines.
    if (sections.empty()) {
        throw StudentArchiveExportError(StudentArchiveExportError::Case::EmptySelection);
    }
    // Not wrapped in orEmpty(), since nothing useful can be written without the student.
    const StudentAggregate record = StudentStore::shared().load(localId);
    const QString classTitle = className();
    // Comments and mistakes are read whether or not their sections are chosen; orEmpty() keeps a
    // failure in either from stopping an export that may not need them.
    const QList<StudentComment> comments = orEmpty([&] { return StudentStore::shared().listComments(localId); });
    const QList<MistakeRecord> mistakes = orEmpty([&] { return MistakeStore::shared().list(localId, true); });
    // Taken once, so the file name and the meta line carry the same day even if midnight passes
    // meanwhile.
    const QDate today = Clock::today();

    // Two archives of students of one name differ by the number in their title and file name.
    const QString shownName = StudentShownName::inCurrentClass(localId, record.profile.name);

    Document result;
    // Replaces reserved characters in the file name only; the title block below keeps the name as
    // shown.
    result.fileBaseName = ExportFile::replaceReservedCharacters(
        QStringLiteral("档案_") + shownName + QLatin1Char('_') + StudentDateFormat::day(today));
    Writer out;
    out.title(QStringLiteral("学生档案 · ") + shownName);
    out.meta(classTitle + QStringLiteral("  ·  学号 ") + record.profile.studentNo + kDot +
             StudentDateFormat::displayDay(today));
    QStringList titles;
    // The names follow the iteration order of `sections`, while the section bodies follow the
    // fixed order of the checks below. A new section needs a case in sectionTitle() and a check
    // here; without the check it would be announced but not written.
    for (StudentExportSection section : sections) {
        titles << sectionTitle(section);
    }
    out.meta(QStringLiteral("导出内容：") + titles.join(QStringLiteral("、")));

    const auto chosen = [&](StudentExportSection section) { return sections.count(section) > 0; };
    if (chosen(StudentExportSection::Basic)) {
        appendBasic(out, record);
    }
    if (chosen(StudentExportSection::Residence)) {
        appendResidence(out, record);
    }
    if (chosen(StudentExportSection::Attendance)) {
        appendAttendance(out, record);
    }
    if (chosen(StudentExportSection::Behavior)) {
        appendBehavior(out, record);
    }
    if (chosen(StudentExportSection::Points)) {
        appendPoints(out, localId);
    }
    if (chosen(StudentExportSection::Scores)) {
        appendScores(out, record);
    }
    if (chosen(StudentExportSection::Mistakes)) {
        appendMistakes(out, mistakes);
    }
    if (chosen(StudentExportSection::Comments)) {
        appendComments(out, comments);
    }
    result.blocks = out.blocks;
    return result;
}

} // namespace StudentArchiveExport
