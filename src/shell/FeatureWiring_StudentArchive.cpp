/*
 * Registers the behaviour screen and offers the student detail page, the behaviour history and a
 * quick behaviour entry to other features. The quick entry runs in two steps: a kind is picked
 * first, then the entry is added for the same student.
 */
#include "shell/FeatureWiringParts.h"

#include "attendance/BehaviorCompose.h"
#include "attendance/BehaviorViewController.h"
#include "attendance/StudentBehaviorListViewController.h"
#include "platform/Clock.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentShownName.h"
#include "shell/FeatureRouter.h"
#include "students/StudentArchivePointSource.h"
#include "students/StudentDetailViewController.h"
#include "ui_kit/ScreenRegistry.h"

#include <QPointer>

void FeatureWiring::wireStudentArchive()
{
    FeatureRouter::registerModule(QStringLiteral("在校表现"), [] { return new BehaviorViewController; });
    StudentArchivePointSource::install();
    ScreenRegistry& screens = ScreenRegistry::shared();
    screens.studentDetail = [](const QString& localId) { return new StudentDetailViewController(localId); };
    screens.behaviorHistory = [](const QString& localId) {
        return new StudentBehaviorListViewController(localId, studentName(localId));
    };
    screens.composeBehavior = [](QWidget* presenter, const StudentListItem& student, std::function<void()> onSaved) {
        // The pick arrives in a callback, by which time the presenter may have been destroyed; the
        // QPointer then reads null and the pick is dropped without passing onSaved on. The student
        // is captured by value because the reference parameter need not outlive this call.
        QPointer<QWidget> from(presenter);
        BehaviorCompose::pickKind(presenter, QStringLiteral("记一条表现"), [from, student, onSaved](BehaviorKind kind) {
            if (from) {
                // Today as it is when the kind is picked.
                BehaviorCompose::add(from, StudentShownName::inCurrentClass(student.localId, student.name),
                                     student.localId, StudentDateFormat::day(Clock::today()), kind, onSaved);
            }
        });
    };
}
