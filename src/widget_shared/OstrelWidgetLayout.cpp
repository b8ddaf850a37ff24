/*
 * Supplies the Chinese title and one-line description for a widget layout, which the settings page
 * puts on its choice rows. Both functions reach the list texts through the return after the
 * switch, so they yield a string on every path.
 */
#include "widget_shared/OstrelWidgetLayout.h"

QString widgetLayoutTitle(OstrelWidgetLayout layout)
{
    switch (layout) {
    case OstrelWidgetLayout::Compact:
        return QStringLiteral("紧凑");
    case OstrelWidgetLayout::Focus:
        return QStringLiteral("聚焦");
    case OstrelWidgetLayout::Cards:
        return QStringLiteral("卡片");
    case OstrelWidgetLayout::List:
        // No default label, so a compiler that checks enum switches can report a new layout
        // without a case.
        break;
    }
    return QStringLiteral("列表");
}

QString widgetLayoutDescription(OstrelWidgetLayout layout)
{
    switch (layout) {
    case OstrelWidgetLayout::Compact:
        return QStringLiteral("一行一条，小尺寸也能多看几项");
    case OstrelWidgetLayout::Focus:
        return QStringLiteral("突出最重要的一条，其余缩略显示");
    case OstrelWidgetLayout::Cards:
        return QStringLiteral("分块卡片，适合中/大尺寸");
    case OstrelWidgetLayout::List:
        break;
    }
    return QStringLiteral("标题 + 说明，清晰易读");
}
