/*
 * Lets the student store reach mistake photos through an installed function, and offers the
 * mistake list in two forms: without a student, and for one student.
 */
#include "shell/FeatureWiringParts.h"

#include "mistakes/MistakeListViewController.h"
#include "mistakes/MistakePhotoStore.h"
#include "shell/FeatureRouter.h"
#include "storage/StudentStore.h"
#include "ui_kit/ScreenRegistry.h"

void FeatureWiring::wireMistakes()
{
    StudentStore::setMistakePhotoRemover(
        [](const QString& ownerId, const QString& recordId) { MistakePhotoStore::files().removeRecord(ownerId, recordId); });
    FeatureRouter::registerModule(QStringLiteral("错题本"), [] { return new MistakeListViewController; });
    // Here the name comes from the caller and is not looked up.
    ScreenRegistry::shared().mistakeList = [](const QString& studentLocalId, const QString& studentName) {
        return new MistakeListViewController(studentLocalId, studentName);
    };
}
