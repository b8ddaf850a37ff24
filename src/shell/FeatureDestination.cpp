/*
 * Sorts a feature title into a destination by exact comparison, trying the fixed screens and their
 * aliases first and the list of module titles next. Whatever is left becomes an unknown
 * destination that keeps its title.
 */
#include "shell/FeatureDestination.h"

#include <QStringList>

namespace {

const QStringList& moduleTitles()
{
    // Built on the first call and shared afterwards, so returning a reference is sound.
    static const QStringList titles = {"考勤",     "成绩管理", "座位表",   "在校表现", "课程表",
                                       "调课助手", "评语管理", "错题本",   "倒数日",   "班级建设",
                                       "作业反馈", "值日安排", "工作留痕", "学生积分"};
    return titles;
}

} // namespace

bool FeatureDestination::isModuleTitle(const QString& title)
{
    return moduleTitles().contains(title);
}

FeatureDestination FeatureDestination::forTitle(const QString& title)
{
    if (title == QStringLiteral("首页")) {
        return home();
    }
    if (title == QStringLiteral("待办") || title == QStringLiteral("待办提醒")) {
        return todo();
    }
    if (title == QStringLiteral("学生管理") || title == QStringLiteral("学生档案")) {
        return students();
    }
    if (title == QStringLiteral("我的")) {
        return mine();
    }
    // "考勤" gives a module; the same title with a trailing space matches nothing and gives an
    // unknown destination.
    return isModuleTitle(title) ? module(title) : unknown(title);
}
