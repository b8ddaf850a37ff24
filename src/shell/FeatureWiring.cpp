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
    wireComments();
    wireDuty();
    wireHomework();
    wireMistakes();
    wireSeating();
    wireTimetable();
    wireTodos();
    wireCountdowns();
    wireClassBuilding();
    wireWidget();
}

} // namespace FeatureWiring
