/*
 * Exports the current board as a grid with the days across, and imports lessons from a list with
 * one row for each weekday and period entry, the shape the template shows. An import first turns
 * the rows into pending lessons or skip reasons without writing, then saves the pending ones in
 * one transaction and posts the change after it. A bad row costs only itself, while missing
 * columns, a board without periods or a file that writes no lesson end the import with an error
 * and leave the stored lessons as they were.
 */
#include "timetable/TimetableExcelService.h"

#include "platform/Clock.h"
#include "platform/ExportFile.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/SheetCellText.h"
#include "spreadsheet/SheetHeaderRow.h"
#include "spreadsheet/SheetImportConventions.h"
#include "storage/ClassStore.h"
#include "storage/ClassStoreError.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/SubjectCatalog.h"
#include "storage/TextCleanup.h"
#include "timetable/TimetableCellText.h"
#include "timetable/TimetableStore.h"
#include "timetable/TimetableStoreError.h"

#include <QRegularExpression>
#include <algorithm>
#include <variant>

namespace {

// These texts are both the column titles of the template and the keys under which the import looks
// up its cells, so the alias table points at the same constants.
const QString weekdayHeader = QStringLiteral("星期");
const QString periodHeader = QStringLiteral("节次");
const QString subjectHeader = QStringLiteral("科目");
const QString classroomHeader = QStringLiteral("教室");
const QString teacherHeader = QStringLiteral("任课教师");
const QString ruleHeader = QStringLiteral("上课周次");
const QString weeksHeader = QStringLiteral("自定义周次");
const QString noteHeader = QStringLiteral("备注");

const SheetImportConventions::AliasTable& aliases()
{
    // A plain "周次" stands for the weekday column. The week columns have longer aliases, "周次规则" for
    // the rule and "周次列表" for the list.
    static const SheetImportConventions::AliasTable table{
        {"周次", weekdayHeader},       {"星期几", weekdayHeader}, {"星期几上课", weekdayHeader},
        {"周", weekdayHeader},         {"课时", periodHeader},    {"第几节", periodHeader},
        {"节", periodHeader},          {"课程", subjectHeader},   {"学科", subjectHeader},
        {"课程名", subjectHeader},     {"地点", classroomHeader}, {"教室地点", classroomHeader},
        {"上课地点", classroomHeader}, {"教师", teacherHeader},   {"老师", teacherHeader},
        {"授课教师", teacherHeader},   {"周次规则", ruleHeader},  {"单双周", ruleHeader},
        {"规则", ruleHeader},          {"周次列表", weeksHeader}, {"指定周次", weeksHeader},
        {"说明", noteHeader},
    };
    return table;
}

QString caption(const TimetableSnapshot& snapshot, TimetableWeekFilter filter, int week)
{
    QString suffix;
    // The week number matters for Current alone: week 7 gives "本学期第 7 周（单周）". The other filters
    // name themselves and leave the week out.
    switch (filter) {
    case TimetableWeekFilter::Current:
        suffix = QStringLiteral(" · 本学期第 %1 周（%2）")
                     .arg(week)
                     .arg(week % 2 ? QStringLiteral("单周") : QStringLiteral("双周"));
        break;
    case TimetableWeekFilter::All:
        suffix = QStringLiteral(" · 全部周次");
        break;
    case TimetableWeekFilter::Odd:
        suffix = QStringLiteral(" · 单周");
        break;
    case TimetableWeekFilter::Even:
        suffix = QStringLiteral(" · 双周");
        break;
    }
    return snapshot.board.displayTitle() + suffix;
}

// A 科目 cell written as the grid shows a lesson ("语文\n张老师"): a first
// line that names a subject is the subject, the lines below it the teacher.
struct SubjectCell {
    Subject subject = Subject::other();
    QString teacher;
};

SubjectCell readSubjectCell(const QString& cell)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    QStringList lines = cell.split(lineBreaks, Qt::SkipEmptyParts);
    // Subject::other() is the answer for a line that names no known subject. In that case the
    // whole cell is matched below as one text and gives no teacher. Several lines under a subject
    // join with spaces, so "语文\n张老师\n李老师" gives the teacher "张老师 李老师".
    if (lines.size() > 1) {
        const Subject first = SubjectCatalog::match(lines.first());
        if (first != Subject::other()) {
            lines.removeFirst();
            return {first, TextCleanup::joinedNonblank(lines, QStringLiteral(" "))};
        }
    }
    return {SubjectCatalog::match(cell), {}};
}

// A grid with the days across its top, as a school's timetable and this
// program's export are drawn: some row among the first holds three weekdays.
bool hasDaysAcross(const QList<NumberedRow>& rows)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    for (qsizetype i = 0; i < std::min(rows.size(), SheetHeaderRow::kRowsSearched); ++i) {
        const QStringList& cells = rows.at(i).cells;
        // Cells of digits alone do not count, so a row with the period numbers 1, 2 and 3 is not
        // taken for three weekdays.
        const auto days = std::count_if(cells.cbegin(), cells.cend(), [](const QString& cell) {
            const QString text = TextCleanup::compacted(cell);
            return !digits.match(text).hasMatch() && TimetableWeekday::parse(text).has_value();
        });
        if (days >= 3) {
            return true;
        }
    }
    return false;
}

// The lessons of one row, waiting to be written.
struct PendingRow {
    // The row number within the sheet, not a position in the pending list, so that a refusal while
    // saving names the same row the teacher sees.
    int row = 0;
    QList<TimetableLesson> lessons;
};

// Thrown inside the import's transaction so that a replace which wrote no
// lesson takes back its clearing too.
struct NothingWritten {};

// The lessons a row stands for (two for a double period), or the reason it
// is skipped.
std::variant<QList<TimetableLesson>, QString> lessonsOfRow(const QStringList& cells,
                                                           const SheetImportConventions::HeaderMap& map,
                                                           const QList<TimetablePeriod>& periods,
                                                           const QString& classId)
{
    using SheetImportConventions::value;
    // The checks stop at the first failure, so a row with several faults reports one reason: with
    // an unreadable weekday and no subject, only the weekday is named.
    const QString weekdayCell = value(weekdayHeader, cells, map);
    const QString periodCell = value(periodHeader, cells, map);
    const QString subjectCell = value(subjectHeader, cells, map);
    const std::optional<TimetableWeekday> weekday =
        TimetableWeekday::parse(TextCleanup::asciiDigits(weekdayCell));
    if (!weekday) {
        return QStringLiteral("无法识别星期「") + weekdayCell + QStringLiteral("」");
    }
    if (periodCell.isEmpty()) {
        return QStringLiteral("节次为空");
    }
    const QList<TimetablePeriod> matched = TimetableExcelService::matchPeriods(periodCell, periods);
    if (matched.isEmpty()) {
        return QStringLiteral("找不到节次「") + periodCell + QStringLiteral("」，请先在设置里添加");
    }
    if (subjectCell.isEmpty()) {
        return QStringLiteral("科目为空");
    }
    // The texts a lesson keeps, once firstTooLong has let the row through.
    const auto stored = [&](const QString& header, SheetCellText::Rule rule) {
        return SheetCellText::cleaned(value(header, cells, map), rule).value_or(QString());
    };
    // An empty or unknown rule cell counts as every week, so it does not cause a skip.
    const TimetableWeekRule rule = TimetableExcelService::parseWeekRule(value(ruleHeader, cells, map));
    const QString weeks = stored(weeksHeader, SheetCellText::kLine);
    if (rule == TimetableWeekRule::Custom && weeks.isEmpty()) {
        return QStringLiteral("自定义周次不能为空");
    }
    // The board comes from the matched period, which ties the lesson to the board whose periods
    // were listed.
    TimetableLesson lesson = TimetableLesson::blank(classId, matched.first().boardLocalId, *weekday,
                                                    matched.first().localId, rule);
    const SubjectCell subject = readSubjectCell(subjectCell);
    lesson.subject = subject.subject;
    lesson.classroom = TextCleanup::nonempty(stored(classroomHeader, SheetCellText::kName));
    lesson.teacher = TextCleanup::nonempty(stored(teacherHeader, SheetCellText::kName));
    // The teacher column wins over a name found under the subject. That second name was not part
    // of the length check on the columns, so if cleaning gives nothing for it, the lesson goes in
    // without a teacher and the row is still imported.
    if (!lesson.teacher) {
        lesson.teacher = TextCleanup::nonempty(
            SheetCellText::cleaned(subject.teacher, SheetCellText::kName).value_or(QString()));
    }
    lesson.note = TextCleanup::nonempty(stored(noteHeader, SheetCellText::kText));
    // A week list beside another rule is not copied: a row with "单周" and "1,3" becomes an odd-week
    // lesson without the list.
    if (rule == TimetableWeekRule::Custom) {
        lesson.weekCustom = weeks;
    }
    QList<TimetableLesson> lessons{lesson};
    // Each further period gets a copy that differs in its id and period. Without the new id, two
    // lessons would carry the same one.
    for (const TimetablePeriod& period : matched.sliced(1)) {
        TimetableLesson same = lesson;
        same.localId = RecordSync::newLocalId();
        same.periodLocalId = period.localId;
        lessons.append(same);
    }
    return lessons;
}

// Saves the lessons of a row; the store's refusal of one skips the row with
// its reason, once.
void saveRow(TimetableStore& store, const PendingRow& entry, TimetableExcelImportResult& result)
{
    QStringList reasons;
    for (const TimetableLesson& lesson : entry.lessons) {
        // Only a TimetableStoreError is taken as a refusal of the lesson. Another kind of error
        // leaves this loop and ends the whole import. In a double period one lesson can be saved
        // and the other refused; the row then adds to the written count and is also listed as
        // skipped.
        try {
            store.saveLesson(lesson, false);
            ++result.lessonsWritten;
            // The lesson is stored all the same and only counted apart for the summary. On a
            // five-day board a Saturday lesson raises the entry for 6 by one.
            if (lesson.weekday.rawValue() > result.boardDays) {
                ++result.writtenOutOfSight[lesson.weekday.rawValue()];
            }
        } catch (const TimetableStoreError& refused) {
            if (!reasons.contains(refused.userMessage())) {
                reasons.append(refused.userMessage());
                result.skipped.append({entry.row, refused.userMessage()});
            }
        }
    }
}

void sortByRow(QList<SkippedSheetRow>& skipped)
{
    // Skips are collected in two passes, reading and then saving, so row 9 with an unknown weekday
    // is noted before row 4 that the store refuses. The stable sort puts 4 first and keeps several
    // reasons for one row in their order.
    std::stable_sort(skipped.begin(), skipped.end(),
                     [](const auto& a, const auto& b) { return a.row < b.row; });
}

} // namespace

namespace TimetableExcelService {

QStringList headers()
{
    return {weekdayHeader, periodHeader, subjectHeader, classroomHeader,
            teacherHeader, ruleHeader,   weeksHeader,   noteHeader};
}

QString templateFile()
{
    QList<TimetablePeriod> periods;
    // A store that cannot be read does not stop the template: its sample rows then use "第1节" and
    // "第2节". Each title falls back by itself, so a board with one period gives its own title for
    // the first and "第2节" for the second.
    try {
        TimetableStore& store = TimetableStore::shared();
        periods = store.listPeriods(store.currentBoard().localId);
    } catch (const KivoraError&) {
        periods.clear();
    }
    const QString first = periods.size() > 0 ? periods[0].title : QStringLiteral("第1节");
    const QString second = periods.size() > 1 ? periods[1].title : QStringLiteral("第2节");
    // The cells follow headers() position by position, so a new or moved column must change in
    // both. The rows show one week rule each, and only the custom one fills the week list.
    const SheetRows rows{
        headers(),
        {"周一", first, "语文", "三年二班", "", "每周", "", ""},
        {"周一", second, "数学", "", "", "单周", "", ""},
        {"周二", first, "英语", "", "王老师", "双周", "", ""},
        {"周三", first, "体育", "操场", "", "自定义周次", "1,3,5-8", ""},
    };
    return ExportFile::write(QStringLiteral("课程表导入模板.xlsx"),
                             ExcelIO::writeXLSX(QStringLiteral("课程表"), rows));
}

QString exportFile(TimetableWeekFilter filter)
{
    TimetableStore& store = TimetableStore::shared();
    store.ensureReady();
    const TimetableSnapshot snapshot = store.loadSnapshot(store.currentBoard().localId);
    const QList<TimetableWeekday> days = TimetableWeekday::firstDays(snapshot.settings.weekdayCount);
    // Resolved once, so the week named in the caption is also the one by which the cells choose
    // their lessons.
    const int week = snapshot.settings.resolvedWeekNumber(Clock::today());
    SheetRows rows{{caption(snapshot, filter, week)}};
    QStringList header{periodHeader};
    // The header and the rows below run over the same day list, which keeps each lesson under its
    // day. The first column holds the period titles.
    for (const TimetableWeekday day : days) {
        header.append(day.shortTitle());
    }
    rows.append(header);
    for (const TimetablePeriod& period : snapshot.periods) {
        QStringList row{period.title};
        for (const TimetableWeekday day : days) {
            row.append(TimetableCellText::of(snapshot.lessonsVisible(day, period.localId, filter, week)));
        }
        rows.append(row);
    }
    return ExportFile::write(QStringLiteral("课程表_") + StudentDateFormat::day(Clock::today()) +
                                 QStringLiteral(".xlsx"),
                             ExcelIO::writeXLSX(QStringLiteral("课程表"), rows));
}

TimetableExcelImportResult importFile(const QString& path, bool replaceExisting, const QString& classId)
{
    static const SheetHeaderRow::Rule header{
        [](const QString& cell) { return SheetImportConventions::headerOf(cell, aliases(), headers()); },
        [](const QSet<QString>& columns) {
            return columns.contains(weekdayHeader) && columns.contains(periodHeader) &&
                   columns.contains(subjectHeader);
        },
        {weekdayHeader, periodHeader, subjectHeader}};
    SheetTable table = ExcelIO::readTable(path);
    // From here on the first row is the header and the data starts at the second.
    const QList<NumberedRow> rows = SheetHeaderRow::fromHeader(std::move(table.rows), header);
    if (rows.isEmpty()) {
        throw ExcelIOError(ExcelIOError::Case::emptySheet);
    }
    const SheetImportConventions::HeaderMap map =
        SheetImportConventions::columnIndex(rows.first().cells, aliases());
    // The first missing column ends the import. A sheet with weekdays across the top gets the
    // advice to use a list instead, since naming one missing column would not help there; other
    // sheets are told which column they lack.
    for (const QString& required : {weekdayHeader, periodHeader, subjectHeader}) {
        if (map.contains(required)) {
            continue;
        }
        if (hasDaysAcross(rows)) {
            throw TimetableStoreError::invalid(QStringLiteral(
                "这张表是星期横排的课表，无法直接导入。请改用每行一节课的列表：星期、节次、科目各占一列，"
                "可先下载模板。"));
        }
        throw TimetableStoreError::invalid(QStringLiteral("表头需包含「") + required +
                                           QStringLiteral("」。请先下载模板。"));
    }
    TimetableStore& store = TimetableStore::shared();
    // Period cells are matched against the current board alone, so a period that exists only on
    // another board is reported as not found.
    const QList<TimetablePeriod> periods = store.listPeriods(store.currentBoard().localId);
    if (periods.isEmpty()) {
        throw TimetableStoreError::invalid(QStringLiteral("还没有节次，请先在课表设置里添加节次再导入。"));
    }

    TimetableExcelImportResult result;
    // Counted through firstDays(), the function that also gives the export its day columns.
    result.boardDays = int(TimetableWeekday::firstDays(store.currentBoard().weekdayCount).size());
    QList<PendingRow> pending;
    for (const NumberedRow& row : rows.mid(1)) {
        using SheetImportConventions::value;
        // This comes before the blank-row test: if a formula without a result reads as empty, that
        // test would pass over the row without a word.
        if (std::optional<SkippedSheetRow> formula =
                table.firstFormulaWithoutResult(row, rows.first().cells, map, headers())) {
            result.skipped.append(*formula);
            continue;
        }
        // A row empty in all three main columns is passed over and not reported, even if it holds
        // a note or a classroom. With only the weekday filled it goes on and is skipped with
        // "节次为空".
        if (value(weekdayHeader, row.cells, map).isEmpty() && value(periodHeader, row.cells, map).isEmpty() &&
            value(subjectHeader, row.cells, map).isEmpty()) {
            continue;
        }
        // A cell too long to store leaves its row out.
        if (std::optional<SkippedSheetRow> tooLong =
                SheetCellText::firstTooLong(row, rows.first().cells, map,
                                            {{classroomHeader, SheetCellText::kName},
                                             {teacherHeader, SheetCellText::kName},
                                             {weeksHeader, SheetCellText::kLine},
                                             {noteHeader, SheetCellText::kText}})) {
            result.skipped.append(*tooLong);
            continue;
        }
        const auto lessons = lessonsOfRow(row.cells, map, periods, classId);
        if (const auto* reason = std::get_if<QString>(&lessons)) {
            result.skipped.append({row.rowNumber, *reason});
        } else {
            pending.append({row.rowNumber, std::get<QList<TimetableLesson>>(lessons)});
        }
    }
    // Neither lessons nor skips means there were no data rows or only blank ones, so there are no
    // reasons to list and the message points to the template.
    if (pending.isEmpty() && result.skipped.isEmpty()) {
        throw TimetableStoreError::invalid(
            QStringLiteral("没有读到有效课程行。请使用带「星期 / 节次 / 科目」的模板。"));
    }
    // A file that writes no lesson changes nothing, not even with a replace:
    // the teacher learns why instead of reading that nothing was written.
    const auto refuse = [&result] {
        sortByRow(result.skipped);
        return TimetableStoreError::invalid(SkippedSheetRow::refusal(
            result.skipped, QStringLiteral("有 %1 行无法导入，现有课程没有改动。请改正后再导入：")));
    };
    // Thrown before the transaction starts, so a replace has not cleared anything yet.
    if (pending.isEmpty()) {
        throw refuse();
    }
    try {
        SQLiteDatabase::shared().transaction([&] {
            // The pending lessons were built for classId, while the store works on the current
            // class. Checking inside the transaction keeps the check together with the clearing
            // and the saves, so that a switch of class since the call does not clear one class for
            // the lessons of another.
            if (ClassStore::shared().requireCurrentClassId() != classId) {
                throw ClassStoreError::invalid(QStringLiteral("班级已切换，请重新导入"));
            }
            // Clearing has to come before the first save, or it would take the new lessons with
            // it.
            if (replaceExisting) {
                store.clearAllLessons(false);
            }
            for (const PendingRow& entry : std::as_const(pending)) {
                saveRow(store, entry, result);
            }
            // One saved lesson is enough for a replace to stand: if 1 of 30 rows is accepted, the
            // old lessons are gone and the other 29 rows are listed as skipped.
            if (result.lessonsWritten == 0) {
                throw NothingWritten{};
            }
        });
    } catch (const NothingWritten&) {
        throw refuse();
    }
    sortByRow(result.skipped);
    // Reached only when the transaction has returned, so listeners that reload find the finished
    // import. The refusals above leave without this post.
    StoreNotifications::post(StoreNotifications::timetableDidChange);
    return result;
}

TimetableWeekRule parseWeekRule(const QString& text)
{
    const QString trimmed = TextCleanup::cleanedName(text);
    // Titles and raw values are tried first, then the short forms below, such as "奇数周" for odd
    // weeks.
    for (const TimetableWeekRule rule : TimetableWeekRules::all) {
        if (trimmed == TimetableWeekRules::title(rule) || trimmed == TimetableWeekRules::rawValue(rule)) {
            return rule;
        }
    }
    static const QStringList odd{"单", "单周", "奇数周"};
    static const QStringList even{"双", "双周", "偶数周"};
    static const QStringList custom{"自", "自定义", "指定周"};
    if (odd.contains(trimmed)) {
        return TimetableWeekRule::Odd;
    }
    if (even.contains(trimmed)) {
        return TimetableWeekRule::Even;
    }
    if (custom.contains(trimmed)) {
        return TimetableWeekRule::Custom;
    }
    // Text that matches nothing also ends here, so a misspelt rule imports as a lesson of every
    // week and gives no skip reason.
    return TimetableWeekRule::Every;
}

} // namespace TimetableExcelService
