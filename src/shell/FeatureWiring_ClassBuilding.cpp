/*
 * Supplies the workbench with the class motto and registers the class-building screen.
 */
#include "shell/FeatureWiringParts.h"

#include "class_building/SceneryListViewController.h"
#include "class_building/SceneryStore.h"
#include "shell/FeatureRouter.h"
#include "shell/WorkbenchStatusSources.h"

void FeatureWiring::wireClassBuilding()
{
    WorkbenchStatusSources::shared().classMotto = [] {
        try {
            return SceneryStore::shared().loadProfile().motto;
        } catch (const std::exception&) {
            // A profile that cannot be loaded reads as an empty motto, so the exception does not
            // reach the workbench.
            return QString();
        }
    };
    FeatureRouter::registerModule(QStringLiteral("班级建设"), [] { return new SceneryListViewController; });
}
