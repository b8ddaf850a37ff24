/*
 * Links the widget and the workbench in both directions. The widget service pulls its feature
 * lines from the workbench sources, while the workbench takes its to-do subtitle and student
 * banner from the widget service. An application hook triggers publishing of the snapshot.
 */
#include "shell/FeatureWiringParts.h"

#include "shell/AppDelegate.h"
#include "shell/MineScreens.h"
#include "shell/WorkbenchStatusSources.h"
#include "widget_shared/WidgetSettingsViewController.h"
#include "widget_shared/WidgetSnapshotService.h"

#include <QHash>

namespace {

// The widget's feature lines are the workbench's, read fresh on every build.
std::optional<QString> featureLine(const QString& moduleId)
{
    WorkbenchStatusSources& sources = WorkbenchStatusSources::shared();
    // The table holds pointers to members, not the functions themselves, so it can be built once
    // and still see a source assigned later; the order in which features are wired does not matter
    // to it.
    static const QHash<QString, std::function<QString()> WorkbenchStatusSources::*> lines{
        {QStringLiteral("homework"), &WorkbenchStatusSources::homeworkBanner},
        {QStringLiteral("countdown"), &WorkbenchStatusSources::countdownBanner},
        {QStringLiteral("duty"), &WorkbenchStatusSources::dutyBanner},
        {QStringLiteral("worklog"), &WorkbenchStatusSources::workLogBanner},
        {QStringLiteral("points"), &WorkbenchStatusSources::pointBanner},
        {QStringLiteral("swap"), &WorkbenchStatusSources::swapBanner},
    };
    const auto member = lines.constFind(moduleId);
    // An unknown id and a source that has not been set both give no line; calling an empty
    // std::function would throw.
    if (member == lines.constEnd() || !(sources.*member.value())) {
        return std::nullopt;
    }
    const QString line = (sources.*member.value())();
    // An empty text counts as no line.
    return line.isEmpty() ? std::nullopt : std::optional<QString>(line);
}

} // namespace

void FeatureWiring::wireWidget()
{
    WidgetSnapshotService::setFeatureLineSource(featureLine);
    WorkbenchStatusSources& sources = WorkbenchStatusSources::shared();
    sources.todoSubtitle = [] { return WidgetSnapshotService::todoSubtitle(); };
    sources.studentBanner = [] { return WidgetSnapshotService::studentLine(); };
    AppDelegate::hooks().publishWidgetSnapshot = [] { WidgetSnapshotService::publish(); };
    // Nothing opens it: the settings hub keeps the action but no row for it.
    MineScreens::shared().widgetSettings = [] { return new WidgetSettingsViewController; };
}
