/*
 * Collects what the student store knows about a class and arranges the class on a copy of the
 * chart, so the caller's chart stays as given. The three reads are guarded separately, so one that
 * fails leaves the others usable.
 */
#include "seating/SeatingClassArrangement.h"

#include "platform/Clock.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStore.h"

namespace {

// The arrangement goes on without what cannot be read.
template <typename Read> auto orEmpty(Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

namespace SeatingClassArrangement {

QList<SeatingStudentProfile> gatherProfiles(const QList<StudentListItem>& students)
{
    StudentStore& store = StudentStore::shared();
    // Thirty days back from today: on 31 March the start day is 1 March.
    const QString since = StudentDateFormat::day(Clock::today().addDays(-30));
    return SeatingArrange::profiles(students, orEmpty([&] { return store.scorePercentsByStudent(); }),
                                    orEmpty([&] { return store.attendanceIssueCountByStudent(since); }),
                                    orEmpty([&] { return store.disciplineCountByStudent(); }));
}

Outcome run(SeatingArrange::Mode mode, const SeatingChart& chart, const QList<StudentListItem>& students,
            const QList<SeatingAvoidPair>& avoid)
{
    const QList<SeatingStudentProfile> profiles = gatherProfiles(students);
    SeatingChart room = chart;
    // Runs before apply, so that the students are placed in the enlarged room.
    const bool grew = SeatingArrange::ensureCapacity(room, int(students.size()));
    return Outcome{SeatingArrange::apply(mode, room, profiles, avoid), grew};
}

} // namespace SeatingClassArrangement
