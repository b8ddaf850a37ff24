#include "shell/FeatureWiringParts.h"

#include "shell/FeatureRouter.h"
#include "students/StudentDetailViewController.h"
#include "students/StudentEditViewController.h"
#include "students/StudentManageViewController.h"

void FeatureWiring::wireStudents()
{
    FeatureRouter::registerRoot(FeatureDestination::Kind::Students, [] { return new StudentManageViewController; });
    // The archive page's "编辑" opens the same form as the roster.
    StudentDetailViewController::editorFactory() = [](const QString& localId) {
        return new StudentEditViewController(std::optional<QString>(localId));
    };
}
