/*
 * Holds the one list of widget modules, with their stored ids and Chinese titles, that
 * preferences, settings page and snapshot all walk.
 */
#include "widget_shared/OstrelWidgetModuleDef.h"

const QList<OstrelWidgetModuleDef>& OstrelWidgetModuleDef::catalog()
{
    // Built on the first call and shared by reference afterwards. Preferences and feature lines
    // are matched by id, so titles can change freely.
    static const QList<OstrelWidgetModuleDef> modules{
        {"todo", QStringLiteral("待办")},          {"homework", QStringLiteral("作业反馈")},
        {"countdown", QStringLiteral("倒数日")},   {"duty", QStringLiteral("值日安排")},
        {"worklog", QStringLiteral("工作留痕")},   {"points", QStringLiteral("学生积分")},
        {"attendance", QStringLiteral("考勤")},    {"grades", QStringLiteral("成绩管理")},
        {"swap", QStringLiteral("调课助手")},      {"scenery", QStringLiteral("班级建设")},
        {"mistakes", QStringLiteral("错题本")},    {"comments", QStringLiteral("评语管理")},
        {"seating", QStringLiteral("座位表")},     {"timetable", QStringLiteral("课程表")},
        {"students", QStringLiteral("学生管理")},
    };
    return modules;
}
