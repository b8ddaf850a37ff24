/*
 * Describes the built-in columns of the student sheet and the grade sheet. Two static arrays are
 * the source of the catalogue, the id lists and the sample row, so a column's details are changed
 * in one place. The default choice is the exception: its ids are written out again and must match
 * the arrays letter for letter. The sheet is picked by value_, with anything but Student meaning
 * Grade.
 */
#include "storage/SheetColumnKind.h"

#include "platform/Clock.h"
#include "storage/StudentDateFormat.h"

namespace {

// Array order is the order of the columns in the sheet.
struct CatalogEntry {
    // Both the header and the identifier that SheetColumnStore saves, so rewording it makes
    // choices stored earlier stop matching.
    const char* id;
    const char* hint;
    bool required;
    // Null stands for today's date, while an empty text is a sample that is simply blank.
    const char* sample;
};

// clang-format off
const CatalogEntry studentEntries[] = {
    {"姓名", "匹配和显示都要用", true, "张三"},
    {"学号", "按学号更新已有学生", true, "2024001"},
    {"性别", "男 / 女", false, "男"},
    {"家长姓名", "第一监护人", false, "张父"},
    {"家长电话", "名单里可一键拨打", false, "13800000001"},
    {"监护人类型", "父亲、母亲等", false, "父亲"},
    {"出生日期", "可导入倒数日", false, "2015-06-01"},
    {"民族", "", false, "汉族"},
    {"身份证号", "18 位，可不填", false, ""},
    {"学生电话", "学生本人电话", false, ""},
    {"家庭住址", "", false, ""},
    {"家庭情况", "单亲、留守等，顿号分隔", false, ""},
    {"家庭备注", "", false, ""},
    {"住宿类型", "走读 / 寄宿", false, ""},
    {"宿舍楼", "寄宿生填写", false, ""},
    {"宿舍号", "如 302", false, ""},
    {"床位号", "如 1 号床", false, ""},
    {"在校就餐", "是 / 否", false, ""},
    {"晚托/晚自习", "是 / 否", false, ""},
    {"上下学方式", "家长接送、校车等", false, ""},
    {"住宿备注", "", false, ""},
    {"家长2姓名", "第二监护人", false, ""},
    {"家长2电话", "", false, ""},
    {"家长2类型", "", false, ""},
    {"积分", "仅导出当前积分", false, "0"},
    {"段位", "仅导出，由积分自动计算", false, "青铜"},
    {"宠物", "仅导出，物种·成长阶段", false, "小龙·幼崽"},
};

// The sample of "日期" is today's day, filled in when the row is built.
const CatalogEntry gradeEntries[] = {
    {"学号", "优先按学号匹配学生", true, "2024001"},
    {"姓名", "与学号核对；学号空或对不上时按姓名匹配", true, "张三"},
    {"分数", "导入必填", true, "92"},
    {"考试名称", "从成绩列表导入多场时需要", false, "第一单元测验"},
    {"科目", "导入多场时用来建考试", false, "语文"},
    {"类型", "单元测验、期中等", false, "单元测验"},
    {"日期", "考试日期", false, nullptr},
    {"满分", "留空则按学段科目自动", false, "100"},
    {"性别", "导出时带上，导入忽略", false, "男"},
    {"百分制", "仅导出", false, "92"},
    {"等级", "仅导出：优秀 / 良好等", false, "优秀"},
};
// clang-format on

template <std::size_t N> QList<SheetColumn> columnsOf(const CatalogEntry (&entries)[N])
{
    QList<SheetColumn> columns;
    for (const CatalogEntry& entry : entries) {
        columns.append({QString::fromUtf8(entry.id), QString::fromUtf8(entry.hint), entry.required});
    }
    return columns;
}

// The map sorts by header text and loses the sheet order; a caller that needs that order has to go
// by catalogIds().
template <std::size_t N> QMap<QString, QString> samplesOf(const CatalogEntry (&entries)[N])
{
    QMap<QString, QString> row;
    for (const CatalogEntry& entry : entries) {
        row.insert(QString::fromUtf8(entry.id), entry.sample ? QString::fromUtf8(entry.sample)
                                                             : StudentDateFormat::day(Clock::today()));
    }
    return row;
}

} // namespace

// Both lists are built on the first call for either kind and live until the program ends, so the
// returned reference stays valid.
const QList<SheetColumn>& SheetColumnKind::catalog() const
{
    static const QList<SheetColumn> student = columnsOf(studentEntries);
    static const QList<SheetColumn> grade = columnsOf(gradeEntries);
    return value_ == Student ? student : grade;
}

QStringList SheetColumnKind::catalogIds() const
{
    QStringList ids;
    for (const SheetColumn& column : catalog()) {
        ids.append(column.id);
    }
    return ids;
}

// These are 姓名 and 学号 for students, and 学号, 姓名 and 分数 for grades. SheetColumnStore adds them to
// every built-in selection, whatever was stored.
QStringList SheetColumnKind::requiredIds() const
{
    QStringList ids;
    for (const SheetColumn& column : catalog()) {
        if (column.required) {
            ids.append(column.id);
        }
    }
    return ids;
}

// The order here is not binding: 性别 stands before 学号, but SheetColumnStore puts built-in ids back
// into catalogue order when it reads a selection.
const QStringList& SheetColumnKind::defaultIds() const
{
    static const QStringList student{"姓名", "性别", "学号", "家长姓名", "家长电话"};
    static const QStringList grade{"学号", "姓名", "分数", "考试名称", "科目", "类型", "日期", "满分"};
    return value_ == Student ? student : grade;
}

// Built anew on each call, unlike the catalogue, because the grade sheet's date sample is the
// current day and would go stale in a static.
QMap<QString, QString> SheetColumnKind::exampleRow() const
{
    return value_ == Student ? samplesOf(studentEntries) : samplesOf(gradeEntries);
}

// Each sheet has its own key, so the two choices cannot overwrite each other. After a change of
// key, load() would no longer find the earlier choice.
QString SheetColumnKind::storageKey() const
{
    return value_ == Student ? QStringLiteral("kivora.sheet.columns.student")
                             : QStringLiteral("kivora.sheet.columns.grade");
}
