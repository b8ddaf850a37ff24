/*
 * Registers the homework list, supplies its banner text to the workbench and offers two QR screens
 * through the registry: one for a given student, one for the roster. The factories and the banner
 * source do their work when called, not while wiring runs.
 */
#include "shell/FeatureWiringParts.h"

#include "homework/HomeworkListViewController.h"
#include "homework/HomeworkStore.h"
#include "homework/StudentQRRosterViewController.h"
#include "homework/StudentQRViewController.h"
#include "shell/FeatureRouter.h"
#include "shell/WorkbenchStatusSources.h"
#include "ui_kit/ScreenRegistry.h"

void FeatureWiring::wireHomework()
{
    FeatureRouter::registerModule(QStringLiteral("作业反馈"), [] { return new HomeworkListViewController; });
    WorkbenchStatusSources::shared().homeworkBanner = [] { return HomeworkStore::shared().bannerSubtitle(); };
    ScreenRegistry& screens = ScreenRegistry::shared();
    screens.studentQR = [](const StudentListItem& student) { return new StudentQRViewController(student); };
    screens.studentQRRoster = [] { return new StudentQRRosterViewController; };
}
