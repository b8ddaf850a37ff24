#include "points/PointEntry.h"

#include "points/PointDeltaText.h"

QString PointEntry::deltaText() const
{
    return pointDeltaText(delta);
}
