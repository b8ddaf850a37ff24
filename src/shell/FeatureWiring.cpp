/*
 * Runs each feature's wiring function once, on the first use of a registry, and supplies a
 * student's display name to the wiring code.
 */
#include "shell/FeatureWiring.h"

#include "platform/KivoraError.h"
#include "shell/FeatureWiringParts.h"
#include "storage/StudentShownName.h"

namespace FeatureWiring {

void ensureInstalled()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    // Set before install(), not after: wireAttendance() registers a module, which reaches the
    // registry and calls ensureInstalled() again. With the flag still false that would recurse
    // without end.
    installed = true;
    install();
}

void install()
{
    wireShell();
    wireAttendance();
    wireComments();
    wireDuty();
    wireGrades();
    wireHomework();
    wireMistakes();
    wirePoints();
    wireSeating();
    wireStudents();
    wireStudentArchive();
    wireTimetable();
    wireTodos();
    wireCountdowns();
    wireClassBuilding();
    wireWidget();
    wireBackup();
    wireWorkLog();
}

QString studentName(const QString& studentLocalId)
{
    try {
        // The second argument stands in for a student the roster does not list; the return at the
        // end covers a roster that cannot be read.
        return StudentShownName::ofCurrentClass().of(studentLocalId, QStringLiteral("学生"));
    } catch (const KivoraError&) {
        // The screen shows the student's records whatever the roster says.
    }
    return QStringLiteral("学生");
}

} // namespace FeatureWiring
