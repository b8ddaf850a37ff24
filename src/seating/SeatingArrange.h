#pragma once

#include "seating/SeatingRandom.h"
#include "seating/SeatingStudentProfile.h"

#include <QHash>
#include <QList>

struct StudentScore;

// One-click arrangement: fills the open seats from the front row backwards in
// the chosen order, then exchanges students to separate avoid pairs.
namespace SeatingArrange {

enum class Mode { ByStudentNo, ByName, GenderAlternate, WeakInFront, CareInFront, Smart };

// The modes in the order the arrange list shows them.
inline constexpr Mode menuOrder[] = {Mode::Smart,        Mode::ByStudentNo, Mode::ByName,
                                     Mode::GenderAlternate, Mode::WeakInFront, Mode::CareInFront};

// One profile per student, in the students' order. Every score counts as its
// percentage of the full mark (0 to 150), every exam alike.
QList<SeatingStudentProfile> profiles(const QList<StudentListItem>& students, const QList<StudentScore>& scores,
                                      const QHash<QString, int>& attendance, const QHash<QString, int>& discipline);
// The same from the percentages already worked out, by student.
QList<SeatingStudentProfile> profiles(const QList<StudentListItem>& students,
                                      const QHash<QString, QList<double>>& percents,
                                      const QHash<QString, int>& attendance, const QHash<QString, int>& discipline);

// Grows rows, then columns, up to 12 each when the open seats are fewer than
// the students; a grown chart keeps its blocked cells but seats nobody.
// Returns true when it grew.
bool ensureCapacity(SeatingChart& chart, int studentCount);

// The order of student ids the mode seats from the front.
QStringList order(Mode mode, const QList<SeatingStudentProfile>& profiles);

// Arranges a copy of the chart; `unseated` counts profiles left without a seat.
SeatingRandom::Result apply(Mode mode, const SeatingChart& chart, const QList<SeatingStudentProfile>& profiles,
                            const QList<SeatingAvoidPair>& avoid);

// How many passes the separation of avoid pairs runs at most.
inline constexpr int maxReducePasses = 80;

} // namespace SeatingArrange
