#pragma once

#include <QString>
#include <optional>

// How a typed or imported score is read: trimmed and without the characters
// that show nothing (TextCleanup::cleanedName), full-width digits read as
// digits ("８５" is 85), every "," taken as the decimal point, and then the whole text must be one finite
// decimal number (sign, digits, one point, optional exponent). "95分", "九十", "9 5", "nan", "inf" and "0x10"
// are no numbers. Score entry, the exam form's full score and the grade imports all read scores this way.
namespace GradeScoreText {

std::optional<double> number(const QString& text);

// The most characters a score up to `fullScore` is typed with: the full
// score's whole digits, a point and two decimals ("100.00" for 100).
int longestText(double fullScore);

// A cell that is left blank with a mark instead of being empty, as books of
// elective classes write "/" or "—" under a subject the student did not choose.
bool isBlankMark(const QString& text);

} // namespace GradeScoreText
