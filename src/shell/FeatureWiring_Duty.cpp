/*
 * Registers the duty screen and supplies its banner text, which the widget's duty line reads
 * through the same workbench source.
 */
#include "shell/FeatureWiringParts.h"

#include "duty/DutyListViewController.h"
#include "duty/DutyStore.h"
#include "shell/FeatureRouter.h"
#include "shell/WorkbenchStatusSources.h"

void FeatureWiring::wireDuty()
{
    FeatureRouter::registerModule(QStringLiteral("值日安排"), [] { return new DutyListViewController; });
    WorkbenchStatusSources::shared().dutyBanner = [] { return DutyStore::shared().bannerSubtitle(); };
}
