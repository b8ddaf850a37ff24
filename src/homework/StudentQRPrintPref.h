#pragma once

#include <QString>

// The printed side of student codes in centimetres, 2 to 7 in steps of 0.5,
// remembered in the user defaults.
namespace StudentQRPrintPref {

inline const QString key = QStringLiteral("kivora.studentQR.printSideCM");
inline constexpr double defaultSideCM = 3.5;

// Doubled, rounded (halves away from zero), halved, then held within 2 … 7.
double normalized(double sideCM);
// The stored side, normalised; 3.5 when nothing or no number is stored.
double sideCM();
void setSideCM(double sideCM);

} // namespace StudentQRPrintPref
