#include "shell/FeatureWiringParts.h"

#include "duty/DutyStore.h"
#include "shell/WorkbenchStatusSources.h"

void FeatureWiring::wireDuty()
{
    WorkbenchStatusSources::shared().dutyBanner = [] { return DutyStore::shared().bannerSubtitle(); };
}
