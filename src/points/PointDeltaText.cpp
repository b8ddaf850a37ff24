#include "points/PointDeltaText.h"

QString pointDeltaText(qint64 delta)
{
    return delta >= 1 ? QStringLiteral("+%1").arg(delta) : QString::number(delta);
}
