/*
 * Installs the shared comment composer, registers the comment management screen and offers the
 * comment editor to other features through the screen registry.
 */
#include "shell/FeatureWiringParts.h"

#include "comments/BankCommentComposer.h"
#include "comments/CommentEditViewController.h"
#include "comments/CommentManageViewController.h"
#include "shell/FeatureRouter.h"
#include "ui_kit/ScreenRegistry.h"

void FeatureWiring::wireComments()
{
    CommentComposer::install(std::make_shared<BankCommentComposer>());
    FeatureRouter::registerModule(QStringLiteral("评语管理"), [] { return new CommentManageViewController; });
    // The latest comment is optional, so the editor can also be opened without one.
    ScreenRegistry::shared().commentEdit = [](const StudentListItem& student,
                                              const std::optional<StudentComment>& latest) {
        return new CommentEditViewController(student, latest);
    };
}
