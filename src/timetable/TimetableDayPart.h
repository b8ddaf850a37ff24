#pragma once

#include <QColor>
#include <QString>

// The part of the school day a period belongs to; a period without its own
// colour takes the part's tint.
enum class TimetableDayPart { Morning, Noon, Afternoon, Evening, NightStudy };

namespace TimetableDayParts {

// From words in the title ("晚自习", "午休", "早读", "课后" …), else from the
// start time compared as text with 12:00, 14:00, 18:00 and 20:00.
TimetableDayPart infer(const QString& title, const QString& startTime);
quint32 tintHex(TimetableDayPart part);
QColor tintColor(TimetableDayPart part);

} // namespace TimetableDayParts
