#include "shell/FeatureWiringParts.h"

#include "shell/FeatureRouter.h"
#include "students/StudentManageViewController.h"

void FeatureWiring::wireStudents()
{
    FeatureRouter::registerRoot(FeatureDestination::Kind::Students, [] { return new StudentManageViewController; });
}
