/*
 * Hands a rule's delta to pointDeltaText to get its display text.
 */
#include "points/PointRule.h"

#include "points/PointDeltaText.h"

QString PointRule::deltaText() const
{
    return pointDeltaText(delta);
}
