#pragma once

#include "points/PointStudentSummary.h"

class QWidget;

// Changes one student's pet: the species picker over `presenter`, storing the
// pick or going back to the class default. A failed save is shown as "无法保存".
namespace PointPetChange {

void present(QWidget* presenter, const PointStudentSummary& summary);

} // namespace PointPetChange
