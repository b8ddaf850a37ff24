#pragma once

#include "storage/StudentComment.h"
#include "storage/StudentListItem.h"
#include "ui_kit/RecordRowsModel.h"

#include <QHash>
#include <optional>

// The students of the comment list (those the search lets through), each with
// their latest comment. The name is the display role; the meta line is the
// number with the comment's kind and origin; the preview is the comment, or
// the hint of a student without one.
class CommentStudentRows : public RecordRowsModel<StudentListItem> {
public:
    enum Role {
        PreviewRole = FirstOwnRole,
        // Whether the preview is the hint rather than a comment.
        HintRole,
    };

    using RecordRowsModel::RecordRowsModel;

    void reset(const QList<StudentListItem>& students, const QHash<QString, StudentComment>& comments);
    std::optional<StudentComment> commentOf(int row) const;

protected:
    QVariant recordData(const StudentListItem& student, int row, int role) const override;

private:
    QHash<QString, StudentComment> comments_;
};
