#include "shell/FeatureWiring.h"

#include "shell/FeatureWiringParts.h"

namespace FeatureWiring {

void ensureInstalled()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    install();
}

void install()
{
    wireShell();
    wireAttendance();
    wireComments();
    wireDuty();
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

} // namespace FeatureWiring
