/*
 * Reads what other features keep about a student through optional callbacks held in one
 * process-wide object, and turns an unset callback or a thrown standard exception into an empty
 * result.
 */
#include "students/StudentArchiveSources.h"

#include <exception>

namespace {

// What `source` gives for the student; nothing when it is not wired or fails.
template <typename Source>
auto readStudentSource(const Source& source, const QString& studentLocalId)
    -> decltype(source(studentLocalId))
{
    if (!source) {
        return {};
    }
    try {
        return source(studentLocalId);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

StudentArchiveSources& StudentArchiveSources::shared()
{
    // Built on first use, so start-up code can fill its members in whatever order it runs.
    static StudentArchiveSources instance;
    return instance;
}

StudentArchivePoints StudentArchiveSources::readPoints(const QString& studentLocalId) const
{
    return readStudentSource(points, studentLocalId);
}

QList<StudentArchiveSources::WorkLogLine>
StudentArchiveSources::readWorkLogs(const QString& studentLocalId) const
{
    return readStudentSource(linkedWorkLogs, studentLocalId);
}
