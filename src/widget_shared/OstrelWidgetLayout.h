/*
 * Defines the layouts the widget can use and ties each to the text code written into the
 * preferences JSON.
 */
#pragma once

#include "storage/StoredCodes.h"

#include <QString>

// How the widget lays its lines out.
enum class OstrelWidgetLayout { List, Compact, Focus, Cards };

template <>
struct StoredCodes<OstrelWidgetLayout> {
    // Saved preferences hold these codes; a renamed one is no longer recognised in them.
    static constexpr std::pair<OstrelWidgetLayout, const char*> table[] = {
        {OstrelWidgetLayout::List, "list"},
        {OstrelWidgetLayout::Compact, "compact"},
        {OstrelWidgetLayout::Focus, "focus"},
        {OstrelWidgetLayout::Cards, "cards"},
    };
};

QString widgetLayoutTitle(OstrelWidgetLayout layout);
QString widgetLayoutDescription(OstrelWidgetLayout layout);
