#include "students/StudentArchiveSources.h"

#include <exception>

StudentArchiveSources& StudentArchiveSources::shared()
{
    static StudentArchiveSources instance;
    return instance;
}

StudentArchivePoints StudentArchiveSources::readPoints(const QString& studentLocalId) const
{
    if (!points) {
        return {};
    }
    try {
        return points(studentLocalId);
    } catch (const std::exception&) {
        return {};
    }
}

QList<StudentArchiveSources::WorkLogLine> StudentArchiveSources::readWorkLogs(const QString& studentLocalId) const
{
    if (!linkedWorkLogs) {
        return {};
    }
    try {
        return linkedWorkLogs(studentLocalId);
    } catch (const std::exception&) {
        return {};
    }
}
