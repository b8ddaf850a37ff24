/*
 * Sets up the shared student checklist for one committee post, handing it the students and the
 * callback.
 */
#include "class_building/CommitteeMultiStudentPickerController.h"

#include "storage/StudentListItem.h"

CommitteeMultiStudentPickerController::CommitteeMultiStudentPickerController(
    const QString& postTitle, const QList<StudentListItem>& students, std::function<void(const QStringList&)> onDone)
    : MultiStudentPickerController(QString(), students, {}, std::move(onDone),
                                   QStringLiteral("可多选；同一职务可添加多人"))
{
    setObjectName(QStringLiteral("committeePicker"));
    // The base is constructed with an empty text first, so the post's name is set here.
    setTitle(postTitle);
}
