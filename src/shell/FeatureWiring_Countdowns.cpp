/*
 * Registers the countdown screen and supplies its banner text, fetched from the store on every
 * call; the widget's countdown line reads the same source.
 */
#include "shell/FeatureWiringParts.h"

#include "countdowns/CountdownListViewController.h"
#include "countdowns/CountdownStore.h"
#include "shell/FeatureRouter.h"
#include "shell/WorkbenchStatusSources.h"

void FeatureWiring::wireCountdowns()
{
    WorkbenchStatusSources::shared().countdownBanner = [] { return CountdownStore::shared().bannerSubtitle(); };
    FeatureRouter::registerModule(QStringLiteral("倒数日"), [] { return new CountdownListViewController; });
}
