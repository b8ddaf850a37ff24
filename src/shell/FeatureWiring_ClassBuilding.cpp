#include "shell/FeatureWiringParts.h"

#include "shell/WorkbenchStatusSources.h"
#include "widget_shared/WidgetSnapshotService.h"

void FeatureWiring::wireClassBuilding()
{
    WorkbenchStatusSources::shared().classCardBanner = [] { return WidgetSnapshotService::sceneryLine(); };
}
