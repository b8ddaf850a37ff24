/*
 * Defines which tables have a readable sheet and turns their columns and values into the text
 * shown there. A caller finds the sheet by table name, lets columns() choose and order what is
 * worth showing, passes that list to header() for the titles, and formats the cells one by one
 * with display(). The sheet list is built once and shared, and nothing changes it afterwards.
 * Times are shown in the zone set by the last tzset(), so that call has to come before the first
 * cell.
 */
#include "backup/BackupViewSheets.h"

#include <QJsonValue>
#include <QSet>
#include <algorithm>
#include <ctime>
#include <limits>

namespace {

using Titles = QList<std::pair<QString, QString>>;

// Takes UTF-8 literals, so the Chinese sheet names below can be written in place.
BackupViewSheets::Sheet sheet(const char* file, const char* table, Titles titles)
{
    return {QString::fromUtf8(file), QString::fromUtf8(table), std::move(titles)};
}

// A column left out of the titles can still appear in its sheet, under its own name, because
// columns() also looks at the table's full column list.
QList<BackupViewSheets::Sheet> makeSheets()
{
    return {
        sheet("01-班级", "school_classes", {{"local_id", "班级编号"}, {"name", "班级名称"}, {"note", "备注"}}),
        sheet("02-学生", "students",
              {{"name", "姓名"}, {"student_no", "学号"}, {"gender", "性别"}, {"birthday", "生日"},
               {"ethnicity", "民族"}, {"id_card", "身份证号"}, {"phone", "电话"}, {"home_address", "住址"},
               {"family_note", "家庭情况"}}),
        sheet("03-家长", "student_guardians", {{"name", "家长姓名"}, {"phone", "电话"}, {"relation", "关系"}}),
        sheet("03b-住宿", "student_residence",
              {{"residence_type", "住宿类型"}, {"dorm_building", "宿舍楼"}, {"dorm_room", "宿舍号"},
               {"bed_no", "床位号"}, {"meals_at_school", "在校就餐"}, {"evening_study", "晚托/晚自习"},
               {"commute_mode", "上下学方式"}, {"notes", "备注"}}),
        sheet("04-考勤", "student_attendance", {{"occur_date", "日期"}, {"kind", "类型"}, {"note", "备注"}}),
        sheet("05-考试", "score_exams",
              {{"title", "考试名称"}, {"subject", "科目"}, {"exam_kind", "类型"}, {"exam_date", "日期"},
               {"full_score", "满分"}}),
        sheet("06-成绩", "student_scores", {{"score", "分数"}, {"comment", "评语"}}),
        sheet("07-在校表现", "student_behaviors", {{"occur_date", "日期"}, {"kind", "类型"}, {"content", "内容"}}),
        sheet("08-评语", "student_comments", {{"kind", "种类"}, {"title", "标题"}, {"body", "正文"}}),
        sheet("09-课节", "timetable_periods", {{"title", "节次"}, {"start_time", "开始"}, {"end_time", "结束"}}),
        sheet("10-周课表", "timetable_lessons",
              {{"weekday", "星期"}, {"subject", "科目"}, {"classroom", "教室"}, {"teacher", "老师"}}),
        sheet("11-待办", "teacher_todos",
              {{"title", "内容"}, {"kind", "分类"}, {"due_at", "截止"}, {"remind", "提醒"}, {"note", "备注"}}),
        sheet("12-错题", "mistake_records",
              {{"title", "题目"}, {"subject", "科目"}, {"occur_date", "日期"}, {"wrong_type", "错因"}, {"note", "备注"}}),
        sheet("13-倒数日", "countdown_records",
              {{"title", "名称"}, {"kind", "类型"}, {"target_date", "日期"}, {"note", "备注"}}),
        sheet("14-班级建设", "scenery_records",
              {{"album", "相册"}, {"title", "标题"}, {"occur_date", "日期"}, {"note", "备注"}}),
        sheet("15-作业布置", "homework_assignments",
              {{"subject", "科目"}, {"title", "作业"}, {"due_date", "截止"}, {"note", "备注"}}),
        sheet("16-作业收缴", "homework_checks", {{"status", "状态"}, {"note", "备注"}}),
        sheet("17-调课", "swap_changes",
              {{"kind", "类型"}, {"from_date", "原日期"}, {"to_date", "新日期"}, {"reason", "原因"}}),
        sheet("18-值日小组", "duty_groups", {{"title", "小组"}, {"sort_order", "排序"}}),
        sheet("19-值日成员", "duty_members",
              {{"group_local_id", "小组"}, {"student_local_id", "学生"}, {"sort_order", "排序"}}),
        sheet("20-值日分工", "duty_roles", {{"title", "分工"}, {"is_leader", "组长"}, {"sort_order", "排序"}}),
        sheet("21-工作留痕", "work_logs",
              {{"occur_date", "日期"}, {"kind", "类型"}, {"title", "标题"}, {"body", "内容"}, {"place", "地点"}}),
        sheet("22-积分规则", "point_rules", {{"title", "规则"}, {"delta", "分值"}, {"sort_order", "排序"}}),
        sheet("23-积分流水", "point_entries",
              {{"occur_date", "日期"}, {"title", "原因"}, {"delta", "分值"}, {"student_local_id", "学生"}}),
    };
}

// "yyyy-MM-dd HH:mm" in local time. localtime_r does not look at the zone
// again for every call as QDateTime's local conversion does (a stat of
// /etc/localtime each), which made a sheet of 300,000 rows seconds slower;
// BackupTableDump runs tzset() once before writing.
QString localMinute(qint64 msecs)
{
    // Milliseconds are cut to whole seconds, and the text then leaves the seconds out:
    // 1700000000000 becomes 1700000000, shown as "2023-11-14 22:13" when the zone is UTC.
    const time_t seconds = static_cast<time_t>(msecs / 1000);
    struct tm local {};
    // The conversion fails when the year does not fit the struct. The raw number is then shown, so
    // the cell still carries its value.
    if (!localtime_r(&seconds, &local)) {
        return QString::number(msecs);
    }
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour, local.tm_min);
}

// Takes the list by value, so sorting leaves the caller's order alone. The comparison goes by
// character code and not by locale, which keeps the column order the same on every machine.
QStringList sortedKeys(QStringList keys)
{
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return keys;
}

} // namespace

namespace BackupViewSheets {

const QList<Sheet>& all()
{
    // Built on the first call. sheetFor() hands out pointers into this list, so it must stay
    // unmodified once built.
    static const QList<Sheet> sheets = makeSheets();
    return sheets;
}

const Sheet* sheetFor(const QString& table)
{
    for (const Sheet& sheet : all()) {
        if (sheet.table == table) {
            return &sheet;
        }
    }
    return nullptr;
}

QStringList columns(const Sheet& sheet, const QStringList& tableColumns, const QSet<QString>& filled)
{
    // These come first in the order given here, whatever the sheet. A name the table does not have
    // is dropped below, since it is not among the filled columns.
    static const QStringList leading{"name",       "student_no", "title",     "subject",
                                     "occur_date", "due_at",     "exam_date", "target_date"};
    // Left out even when they hold values.
    static const QSet<QString> hidden{"sync_status", "sync_version", "server_id", "deleted_at"};
    QStringList titled;
    for (const auto& [column, header] : sheet.titles) {
        titled.append(column);
    }
    QStringList candidates = leading;
    candidates += sortedKeys(titled);
    // The three groups overlap on purpose: the loop keeps the first occurrence, so a column's
    // earliest group decides its place. For score_exams with all columns filled the sheet starts
    // title, subject, exam_date from the leading list, then exam_kind and full_score from the
    // titled ones, then the remaining columns by name.
    candidates += sortedKeys(tableColumns);
    QStringList chosen;
    for (const QString& column : std::as_const(candidates)) {
        if (!chosen.contains(column) && !hidden.contains(column) && filled.contains(column)) {
            chosen.append(column);
        }
    }
    return chosen;
}

QStringList header(const Sheet& sheet, const QStringList& columns)
{
    QStringList titles;
    for (const QString& column : columns) {
        // The column name stands in until a title is found, so the result has the same length and
        // order as the columns passed in. BackupTableTitles::field relies on this to tell an
        // untitled column.
        QString title = column;
        for (const auto& [name, text] : sheet.titles) {
            if (name == column) {
                title = text;
            }
        }
        titles.append(title);
    }
    return titles;
}

QString display(const QString& column, const QJsonValue& value)
{
    // A key absent from a JSON object reads as undefined, so it gives an empty cell just as null
    // does.
    if (value.isNull() || value.isUndefined()) {
        return QString();
    }
    if (value.isDouble()) {
        // toInteger returns this marker for a number with a fraction or beyond 64 bits. A value
        // equal to the marker itself takes the same path and is printed as a floating-point
        // number.
        constexpr qint64 notWhole = std::numeric_limits<qint64>::min();
        const qint64 whole = value.toInteger(notWhole);
        if (whole == notWhole) {
            // Fifteen significant digits hide binary rounding: 89.5 prints as "89.5", and a stored
            // 0.30000000000000004 as "0.3".
            return QString::number(value.toDouble(), 'g', 15);
        }
        // As milliseconds the limit falls in September 2001. Smaller numbers in an "_at" column,
        // such as 0, are printed as they are and not as a date decades back.
        if (column.endsWith(QLatin1String("_at")) && whole > 1'000'000'000'000LL) {
            return localMinute(whole);
        }
        return QString::number(whole);
    }
    if (value.isString()) {
        return value.toString();
    }
    if (value.isBool()) {
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    }
    // Lists and objects have no cell form and leave the cell empty.
    return QString();
}

} // namespace BackupViewSheets
