/*
 * Defines what the widget can stress and ties each mode to the text code written into the
 * preferences JSON.
 */
#pragma once

#include "storage/StoredCodes.h"

#include <QString>

// What the widget stresses.
enum class OstrelWidgetMode { Overview, Todo, Homework, Countdown, Points, Duty };

template <>
struct StoredCodes<OstrelWidgetMode> {
    // Saved preferences hold these codes, and preferences whose mode is not recognised are refused
    // as a whole.
    static constexpr std::pair<OstrelWidgetMode, const char*> table[] = {
        {OstrelWidgetMode::Overview, "overview"}, {OstrelWidgetMode::Todo, "todo"},
        {OstrelWidgetMode::Homework, "homework"}, {OstrelWidgetMode::Countdown, "countdown"},
        {OstrelWidgetMode::Points, "points"},     {OstrelWidgetMode::Duty, "duty"},
    };
};

QString widgetModeTitle(OstrelWidgetMode mode);
QString widgetModeDescription(OstrelWidgetMode mode);
