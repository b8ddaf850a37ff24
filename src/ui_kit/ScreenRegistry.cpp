/*
 * Hands out the one shared table of screen factories, created on the first call.
 */
#include "ui_kit/ScreenRegistry.h"

ScreenRegistry& ScreenRegistry::shared()
{
    static ScreenRegistry instance;
    return instance;
}
