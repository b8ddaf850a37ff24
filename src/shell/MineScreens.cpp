/*
 * Hands out one shared set of factories, calling FeatureWiring before each return.
 */
#include "shell/MineScreens.h"

#include "shell/FeatureWiring.h"

MineScreens& MineScreens::shared()
{
    static MineScreens instance;
    FeatureWiring::ensureInstalled();
    return instance;
}
