#pragma once

#include "todos/TodoShortcut.h"
#include "ui_kit/ViewController.h"

#include <QList>

class LabeledSwitchRow;
class QLabel;
class QListWidget;

// "待办设置": the quick-add shortcuts of the to-do list (add, edit, delete,
// drag to reorder, restore) and how the list's microphone listens.
class TodoShortcutSettingsViewController : public ViewController {
    Q_OBJECT
public:
    explicit TodoShortcutSettingsViewController(QWidget* parent = nullptr);

    const QList<TodoShortcut>& items() const { return items_; }
    QListWidget* tableView() const { return tableView_; }
    QLabel* emptyLabel() const { return emptyLabel_; }

    void addTap();
    void restoreTap();
    void openRow(int row);
    void deleteRow(int row);
    void moveRow(int from, int to);

private:
    QWidget* makeVoiceCard();
    void reload();

    QList<TodoShortcut> items_;
    LabeledSwitchRow* holdSwitch_ = nullptr;
    QListWidget* tableView_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
};
