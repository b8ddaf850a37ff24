#pragma once

#include "comments/CommentBankCategory.h"

#include <QWidget>
#include <functional>

class QPushButton;

// The heading of one bank section: the category's title and, for a category
// of the class's own, a "删除分类" button.
class CommentBankHeader : public QWidget {
    Q_OBJECT
public:
    CommentBankHeader(const CommentBankCategory& category, std::function<void()> onDelete,
                      QWidget* parent = nullptr);

    static constexpr int kHeight = 36;

    // nullptr for a built-in category.
    QPushButton* deleteButton() const { return deleteButton_; }

private:
    QPushButton* deleteButton_ = nullptr;
};
