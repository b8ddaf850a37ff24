/*
 * Registers two modules, the timetable and the lesson swap assistant, and supplies the swap
 * banner, which the widget's swap line also reads.
 */
#include "shell/FeatureWiringParts.h"

#include "shell/FeatureRouter.h"
#include "shell/WorkbenchStatusSources.h"
#include "timetable/SwapAssistListViewController.h"
#include "timetable/SwapStore.h"
#include "timetable/TimetableViewController.h"

void FeatureWiring::wireTimetable()
{
    FeatureRouter::registerModule(QStringLiteral("课程表"), [] { return new TimetableViewController; });
    FeatureRouter::registerModule(QStringLiteral("调课助手"), [] { return new SwapAssistListViewController; });
    WorkbenchStatusSources::shared().swapBanner = [] { return SwapStore::shared().bannerSubtitle(); };
}
