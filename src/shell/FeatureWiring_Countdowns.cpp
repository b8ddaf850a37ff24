#include "shell/FeatureWiringParts.h"

#include "countdowns/CountdownStore.h"
#include "shell/WorkbenchStatusSources.h"

void FeatureWiring::wireCountdowns()
{
    WorkbenchStatusSources::shared().countdownBanner = [] { return CountdownStore::shared().bannerSubtitle(); };
}
