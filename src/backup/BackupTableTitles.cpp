/*
 * Finds the display name of a package table or column by trying the readable sheets first and a
 * local list of sheetless tables second. A name found in neither comes back unchanged, so callers
 * get some text for an unknown table too. The exception is an untitled local_id, whose name is
 * built from the table's own title.
 */
#include "backup/BackupTableTitles.h"

#include "backup/BackupViewSheets.h"

#include <QList>
#include <QRegularExpression>
#include <utility>

namespace {

// The texts are UTF-8 literals, so they are read with fromUtf8; table and column names are
// compared as Latin-1.
struct SheetlessTable {
    const char* table;
    const char* title;
    QList<std::pair<const char*, const char*>> fields;
};

// The tables without a readable sheet.
const QList<SheetlessTable>& sheetlessTables()
{
    static const QList<SheetlessTable> titles{
        {"student_health", "健康档案", {}},
        {"attendance_kinds", "考勤类型", {{"title", "名称"}}},
        {"timetable_settings", "课表设置", {{"owner_user_id", "班级编号"}}},
        {"timetable_boards", "课表", {{"title", "名称"}}},
        {"seating_charts", "座位安排", {{"title", "名称"}, {"row_count", "排数"}, {"col_count", "列数"}}},
        {"seating_seats", "座位", {}},
        {"seating_avoid_pairs", "避免相邻", {}},
        {"grade_custom_subjects", "自定义科目", {{"name", "科目名称"}}},
        {"grade_custom_exam_kinds", "自定义考试类型", {{"name", "类型名称"}}},
        {"class_build_profile", "班级名片", {{"owner_user_id", "班级编号"}}},
        {"class_committee", "班委会", {{"name", "姓名"}, {"role_title", "职务"}}},
        {"comment_bank_categories", "评语库分类", {{"title", "名称"}}},
        {"comment_bank_snippets", "评语库", {}},
        {"comment_bank_hidden", "评语库隐藏句", {}},
        {"duty_settings", "值日设置", {{"owner_user_id", "班级编号"}}},
        {"point_settings", "积分设置", {{"owner_user_id", "班级编号"}}},
        {"point_student_pets", "宠物", {}},
        {"student_custom_fields", "自定义列", {{"title", "列名称"}}},
        {"student_custom_values", "自定义列内容", {}},
    };
    return titles;
}

// Returns null for a table not in the list. The pointer leads into the static list and stays valid
// until the program ends.
const SheetlessTable* sheetlessOf(const QString& table)
{
    for (const SheetlessTable& titles : sheetlessTables()) {
        if (table == QLatin1String(titles.table)) {
            return &titles;
        }
    }
    return nullptr;
}

// A table's own id, as the class sheet titles it: "班级编号", "学生编号".
QString idTitle(const QString& table)
{
    // Takes the sheet's number off its name: "03b-住宿" becomes "住宿", giving "住宿编号". Titles from the
    // sheetless list have no such prefix and pass unchanged.
    static const QRegularExpression sheetNumber(QStringLiteral("^[0-9]+[a-z]?-"));
    return BackupTableTitles::table(table).remove(sheetNumber) + QStringLiteral("编号");
}

} // namespace

namespace BackupTableTitles {

QString table(const QString& table)
{
    if (const BackupViewSheets::Sheet* sheet = BackupViewSheets::sheetFor(table)) {
        return sheet->file;
    }
    const SheetlessTable* titles = sheetlessOf(table);
    return titles ? QString::fromUtf8(titles->title) : table;
}

QString field(const QString& table, const QString& column)
{
    if (const BackupViewSheets::Sheet* sheet = BackupViewSheets::sheetFor(table)) {
        // header() gives one entry per column asked for, so the first entry exists. It repeats the
        // column name when there is no title, which is why equality means untitled here.
        const QString header = BackupViewSheets::header(*sheet, {column}).constFirst();
        if (header != column) {
            return header;
        }
    } else if (const SheetlessTable* titles = sheetlessOf(table)) {
        for (const auto& [name, title] : titles->fields) {
            if (column == QLatin1String(name)) {
                return QString::fromUtf8(title);
            }
        }
    }
    // Reached when no title was found, so school_classes keeps the "班级编号" of its sheet, while
    // seating_charts gets "座位安排编号".
    return column == QLatin1String("local_id") ? idTitle(table) : column;
}

} // namespace BackupTableTitles
