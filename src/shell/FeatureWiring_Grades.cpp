#include "shell/FeatureWiringParts.h"

#include "grades/GradeExamListViewController.h"
#include "grades/StudentScoreChartViewController.h"
#include "platform/KivoraError.h"
#include "shell/FeatureRouter.h"
#include "storage/StudentListItem.h"
#include "storage/StudentStore.h"
#include "ui_kit/ScreenRegistry.h"

namespace {

QString studentName(const QString& studentLocalId)
{
    try {
        for (const StudentListItem& student : StudentStore::shared().list()) {
            if (student.localId == studentLocalId) {
                return student.name;
            }
        }
    } catch (const KivoraError&) {
        // The chart shows the student's scores whatever the roster says.
    }
    return QStringLiteral("学生");
}

} // namespace

void FeatureWiring::wireGrades()
{
    FeatureRouter::registerModule(QStringLiteral("成绩管理"), [] { return new GradeExamListViewController; });
    ScreenRegistry::shared().scoreChart = [](const QString& studentLocalId) {
        return new StudentScoreChartViewController(studentLocalId, studentName(studentLocalId));
    };
}
