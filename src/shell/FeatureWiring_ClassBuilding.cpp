#include "shell/FeatureWiringParts.h"

#include "class_building/SceneryListViewController.h"
#include "shell/FeatureRouter.h"
#include "shell/WorkbenchStatusSources.h"
#include "widget_shared/WidgetSnapshotService.h"

void FeatureWiring::wireClassBuilding()
{
    WorkbenchStatusSources::shared().classCardBanner = [] { return WidgetSnapshotService::sceneryLine(); };
    FeatureRouter::registerModule(QStringLiteral("班级建设"), [] { return new SceneryListViewController; });
}
