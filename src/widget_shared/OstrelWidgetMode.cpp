/*
 * Supplies the Chinese title and one-line description for a widget mode, which the settings page
 * puts on its choice rows. Both functions reach the overview texts through the return after the
 * switch, so a value matching no case reads as overview too.
 */
#include "widget_shared/OstrelWidgetMode.h"

QString widgetModeTitle(OstrelWidgetMode mode)
{
    switch (mode) {
    case OstrelWidgetMode::Todo:
        return QStringLiteral("待办");
    case OstrelWidgetMode::Homework:
        return QStringLiteral("作业");
    case OstrelWidgetMode::Countdown:
        return QStringLiteral("倒数日");
    case OstrelWidgetMode::Points:
        return QStringLiteral("积分");
    case OstrelWidgetMode::Duty:
        return QStringLiteral("值日");
    // Leaves the switch for the shared return; without a default label, a compiler that checks
    // enum switches can report a new mode.
    case OstrelWidgetMode::Overview:
        break;
    }
    return QStringLiteral("总览");
}

QString widgetModeDescription(OstrelWidgetMode mode)
{
    switch (mode) {
    case OstrelWidgetMode::Todo:
        return QStringLiteral("突出未完成待办");
    case OstrelWidgetMode::Homework:
        return QStringLiteral("突出作业未交情况");
    case OstrelWidgetMode::Countdown:
        return QStringLiteral("突出最近倒数日");
    case OstrelWidgetMode::Points:
        return QStringLiteral("突出积分榜首");
    case OstrelWidgetMode::Duty:
        return QStringLiteral("突出今日值日");
    case OstrelWidgetMode::Overview:
        break;
    }
    return QStringLiteral("按你勾选的模块，摘要排列显示");
}
