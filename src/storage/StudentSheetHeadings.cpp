/*
 * Holds the tables that turn the wording of a spreadsheet's heading row into the titles of
 * built-in columns. The small number and name table feeds both the full student alias list and the
 * merge for sheets that bring their own aliases, so those two columns are recognised alike in
 * both. The set of taken headings is in turn built from the column catalog plus the full alias
 * list. Each table is a function-local static, built on first use, so one may call another without
 * depending on initialisation order between source files.
 */
#include "storage/StudentSheetHeadings.h"

#include "storage/SheetColumnKind.h"

namespace StudentSheetHeadings {

namespace {

const QList<QPair<QString, QString>>& numberAndNameAliases()
{
    static const QList<QPair<QString, QString>> table{
        {QStringLiteral("学生姓名"), nameTitle()},
        {QStringLiteral("名字"), nameTitle()},
        {QStringLiteral("编号"), numberTitle()},
        {QStringLiteral("学籍号"), numberTitle()},
    };
    return table;
}

} // namespace

const QString& numberTitle()
{
    static const QString title = QStringLiteral("学号");
    return title;
}

const QString& nameTitle()
{
    static const QString title = QStringLiteral("姓名");
    return title;
}

// Takes the caller's table by value, so the original stays as it was unless it is moved in.
QHash<QString, QString> withNumberAndNameAliases(QHash<QString, QString> own)
{
    for (const auto& [alias, title] : numberAndNameAliases()) {
        // Replaces an entry the caller already has: an own table that maps 编号 to another title
        // comes back mapping it to 学号.
        own.insert(alias, title);
    }
    return own;
}

const QList<QPair<QString, QString>>& aliases()
{
    // Several headings may lead to one title: 监护人姓名, 父亲姓名 and 成员1姓名 all give 家长姓名, so a sheet with
    // two of them yields that title twice. Keep each heading itself unique, or a lookup built from
    // the pairs would depend on their order.
    static const QList<QPair<QString, QString>> table =
        numberAndNameAliases() + QList<QPair<QString, QString>>{
                                     {QStringLiteral("生日"), QStringLiteral("出生日期")},
                                     {QStringLiteral("出生年月"), QStringLiteral("出生日期")},
                                     {QStringLiteral("身份证件号"), QStringLiteral("身份证号")},
                                     {QStringLiteral("联系方式"), QStringLiteral("学生电话")},
                                     {QStringLiteral("学生手机"), QStringLiteral("学生电话")},
                                     {QStringLiteral("住址"), QStringLiteral("家庭住址")},
                                     {QStringLiteral("地址"), QStringLiteral("家庭住址")},
                                     {QStringLiteral("家庭情况备注"), QStringLiteral("家庭备注")},
                                     {QStringLiteral("监护人姓名"), QStringLiteral("家长姓名")},
                                     {QStringLiteral("父亲姓名"), QStringLiteral("家长姓名")},
                                     {QStringLiteral("监护人电话"), QStringLiteral("家长电话")},
                                     {QStringLiteral("家长手机"), QStringLiteral("家长电话")},
                                     {QStringLiteral("联系电话"), QStringLiteral("家长电话")},
                                     {QStringLiteral("关系"), QStringLiteral("监护人类型")},
                                     {QStringLiteral("与学生关系"), QStringLiteral("监护人类型")},
                                     // The family members of a school register's export.
                                     {QStringLiteral("成员1姓名"), QStringLiteral("家长姓名")},
                                     {QStringLiteral("成员1联系电话"), QStringLiteral("家长电话")},
                                     {QStringLiteral("成员1关系"), QStringLiteral("监护人类型")},
                                     {QStringLiteral("成员2姓名"), QStringLiteral("家长2姓名")},
                                     {QStringLiteral("成员2联系电话"), QStringLiteral("家长2电话")},
                                     {QStringLiteral("成员2关系"), QStringLiteral("家长2类型")},
                                     {QStringLiteral("走读寄宿"), QStringLiteral("住宿类型")},
                                     {QStringLiteral("寄宿"), QStringLiteral("住宿类型")},
                                     {QStringLiteral("走读"), QStringLiteral("住宿类型")},
                                     {QStringLiteral("宿舍"), QStringLiteral("宿舍号")},
                                     {QStringLiteral("宿舍楼层"), QStringLiteral("宿舍楼")},
                                     {QStringLiteral("就餐"), QStringLiteral("在校就餐")},
                                     {QStringLiteral("在校吃饭"), QStringLiteral("在校就餐")},
                                     {QStringLiteral("晚自习"), QStringLiteral("晚托/晚自习")},
                                     {QStringLiteral("晚托"), QStringLiteral("晚托/晚自习")},
                                     {QStringLiteral("上下学"), QStringLiteral("上下学方式")},
                                     {QStringLiteral("接送方式"), QStringLiteral("上下学方式")},
                                 };
    return table;
}

const QSet<QString>& builtinTitles()
{
    // Filled once, so the catalog's ids are read on the first call and later changes to them would
    // not show.
    static const QSet<QString> titles = [] {
        QSet<QString> result;
        for (const QString& title : SheetColumnKind(SheetColumnKind::Student).catalogIds()) {
            result.insert(title);
        }
        for (const auto& alias : aliases()) {
            // Only the alternative heading goes in; the title it leads to is taken only if the
            // catalog lists it. Entries match as exact text.
            result.insert(alias.first);
        }
        return result;
    }();
    return titles;
}

} // namespace StudentSheetHeadings
