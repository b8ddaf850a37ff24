#include "shell/FeatureWiringParts.h"

#include "grades/GradeExamListViewController.h"
#include "shell/FeatureRouter.h"

void FeatureWiring::wireGrades()
{
    FeatureRouter::registerModule(QStringLiteral("成绩管理"), [] { return new GradeExamListViewController; });
}
