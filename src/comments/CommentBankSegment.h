#pragma once

#include "comments/CommentBankGroup.h"

#include <QTreeWidget>
#include <functional>

// The "评语库" segment of the comment management screen: the class's bank by
// category. A click copies a sentence; its context menu or the Delete key
// removes it (a built-in is only hidden for this class); a custom category's
// heading deletes the category; addBankTap() adds sentences and categories.
class CommentBankSegment : public QTreeWidget {
    Q_OBJECT
public:
    explicit CommentBankSegment(QWidget* parent = nullptr);

    // Runs after every successful bank write; the screen reloads.
    std::function<void()> onChanged;

    void setGroups(const QList<CommentBankGroup>& groups);
    const QList<CommentBankGroup>& groups() const { return groups_; }

    // The "+" sheet, opened below `anchor`.
    void addBankTap(QWidget* anchor);
    void deleteCategoryTap(int section);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const CommentSnippet* snippetAt(QTreeWidgetItem* item) const;
    void showRowMenu(const QPoint& position);
    void copy(const CommentSnippet& snippet);
    void confirmDeleteSnippet(const CommentSnippet& snippet);
    void confirmDeleteCategory(const CommentBankCategory& category);
    void pickCategoryForSnippet(QWidget* anchor);
    void promptNewCategory();
    void promptNewSnippet(const CommentBankCategory& category);
    void changed();

    QList<CommentBankGroup> groups_;
    int fittedWidth_ = -1;
};
