#pragma once

#include "storage/StudentComment.h"
#include "storage/StudentListItem.h"

#include <QColor>
#include <QWidget>
#include <optional>

class QLabel;

// One student of the comment list: a round avatar with the name's first
// character, the name, the number with the latest comment's kind and origin,
// and the comment's first two lines (or a hint when there is none).
class CommentStudentCell : public QWidget {
    Q_OBJECT
public:
    explicit CommentStudentCell(QWidget* parent = nullptr);

    void bind(const StudentListItem& student, const std::optional<StudentComment>& comment);

    QString nameText() const;
    QString metaText() const;
    // The whole text the preview stands for (it shows at most two lines).
    QString previewText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    class Avatar;

    Avatar* avatar_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* metaLabel_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* chevron_ = nullptr;
    QString fullPreview_;
};
