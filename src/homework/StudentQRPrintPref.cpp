/*
 * Reading and writing both pass through normalized, so a stored number that is out of range or
 * between steps still yields a printable side.
 */
#include "homework/StudentQRPrintPref.h"

#include "platform/UserDefaults.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

namespace StudentQRPrintPref {

double normalized(double sideCM)
{
    // 3.3 becomes 6.6, then 7, then 3.5; 9 is held to 7.
    return std::clamp(std::round(sideCM * 2) / 2, 2.0, 7.0);
}

double sideCM()
{
    const QVariant stored = UserDefaults::standard().value(key);
    switch (stored.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return normalized(stored.toDouble());
    default:
        return defaultSideCM;
    }
}

void setSideCM(double sideCM)
{
    UserDefaults::standard().setValue(key, normalized(sideCM));
}

} // namespace StudentQRPrintPref
