#pragma once

#include "widget_shared/OstrelWidgetSnapshot.h"

#include <QString>
#include <functional>
#include <optional>

// Builds the widget's snapshot of the current class and publishes it. Every
// failure becomes its line's fallback text; nothing here reports an error.
namespace WidgetSnapshotService {

// The status lines other features own (homework, countdown, duty, worklog,
// points, swap) come from the shell, which reads the same sources as the
// workbench. An id the source does not answer reads "打开 App 查看".
using FeatureLineSource = std::function<std::optional<QString>(const QString& moduleId)>;
void setFeatureLineSource(FeatureLineSource source);

OstrelWidgetSnapshot buildSnapshot();
QString subtitle(const QString& moduleId);
QString todoSubtitle();
// The class card's line: "班训：<motto>", or the invitation without a motto.
QString sceneryLine();
QString studentLine();

// Build, save to the app-group store, ask the widgets to reload; main thread only.
void publish();

} // namespace WidgetSnapshotService
