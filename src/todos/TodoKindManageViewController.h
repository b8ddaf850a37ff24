#pragma once

#include "todos/TodoKindItem.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <optional>

class QListWidget;
class QMenu;

// "待办分类": the teacher adds, renames, deletes and restores the to-do kinds.
// Every change saves a changed copy of the whole list, and the list reloads
// from the store's notification.
class TodoKindManageViewController : public ViewController {
    Q_OBJECT
public:
    explicit TodoKindManageViewController(QWidget* parent = nullptr);

    const QList<TodoKindItem>& items() const { return items_; }
    QListWidget* tableView() const { return tableView_; }

    void addTap();
    void restoreTap();
    // Asks for a name: a new kind when `kind` is empty, else a new title for it.
    void edit(const std::optional<TodoKindItem>& kind);
    // Deletes the kind of `row` unless it is the only one left.
    void deleteRow(int row);
    // The row's context menu, holding "删除".
    QMenu* contextMenuFor(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    void saveName(const std::optional<TodoKindItem>& kind, const QString& text);

    QList<TodoKindItem> items_;
    QListWidget* tableView_ = nullptr;
};
