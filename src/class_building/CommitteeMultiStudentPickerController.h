#pragma once

#include "ui_kit/MultiStudentPickerController.h"

// The students for one committee post: the kit's checklist without a
// clearing row, under "可多选；同一职务可添加多人", titled with the post.
class CommitteeMultiStudentPickerController : public MultiStudentPickerController {
    Q_OBJECT
public:
    CommitteeMultiStudentPickerController(const QString& postTitle, const QList<StudentListItem>& students,
                                          std::function<void(const QStringList&)> onDone);
};
