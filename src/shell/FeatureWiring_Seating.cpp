/*
 * Registers the seating chart screen under its module name.
 */
#include "shell/FeatureWiringParts.h"

#include "seating/SeatingViewController.h"
#include "shell/FeatureRouter.h"

void FeatureWiring::wireSeating()
{
    FeatureRouter::registerModule(QStringLiteral("座位表"), [] { return new SeatingViewController; });
}
