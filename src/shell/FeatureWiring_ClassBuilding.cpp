#include "shell/FeatureWiringParts.h"

#include "class_building/SceneryStore.h"
#include "shell/WorkbenchStatusSources.h"

void FeatureWiring::wireClassBuilding()
{
    WorkbenchStatusSources::shared().classMotto = [] {
        try {
            return SceneryStore::shared().loadProfile().motto;
        } catch (const std::exception&) {
            return QString();
        }
    };
}
