/*
 * Registers the exam list as the grades module and offers the class ranking and a student's score
 * chart through the screen registry.
 */
#include "grades/GradeClassRankViewController.h"
#include "grades/GradeExamListViewController.h"
#include "grades/StudentScoreChartViewController.h"
#include "shell/FeatureRouter.h"
#include "shell/FeatureWiringParts.h"
#include "ui_kit/ScreenRegistry.h"

void FeatureWiring::wireGrades()
{
    FeatureRouter::registerModule(QStringLiteral("成绩管理"), [] { return new GradeExamListViewController; });
    ScreenRegistry::shared().classRank = [] { return new GradeClassRankViewController; };
    // The student's name is looked up when the chart is opened; callers pass the id alone.
    ScreenRegistry::shared().scoreChart = [](const QString& studentLocalId) {
        return new StudentScoreChartViewController(studentLocalId, studentName(studentLocalId));
    };
}
