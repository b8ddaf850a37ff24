#pragma once

#include "storage/StudentComment.h"
#include "storage/StudentListItem.h"
#include "ui_kit/RecordRowsModel.h"
#include "ui_kit/StudentWith.h"

#include <QHash>
#include <optional>

// The students of the comment list (those the search lets through), each with
// their latest comment. The name is the display role; the meta line is the
// number with the comment's kind and origin; the preview is the comment, or
// the hint of a student without one.
class CommentStudentRows : public RecordRowsModel<StudentWith<std::optional<StudentComment>>> {
public:
    enum Role {
        PreviewRole = FirstOwnRole,
        // Whether the preview is the hint rather than a comment.
        HintRole,
    };

    using RecordRowsModel::RecordRowsModel;

    // The students, each with their latest comment; when they are the
    // students already shown, only the rows whose comment changed are
    // repainted.
    void refresh(const QList<StudentListItem>& students, const QHash<QString, StudentComment>& comments);
    const StudentListItem& student(int row) const { return record(row).student; }
    std::optional<StudentComment> commentOf(int row) const;

protected:
    QVariant recordData(const StudentWith<std::optional<StudentComment>>& row, int index,
                        int role) const override;
};
