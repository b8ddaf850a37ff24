#pragma once

#include <QString>

// A point change as shown: "+3" for a gain, "0" or "-2" otherwise.
QString pointDeltaText(qint64 delta);
