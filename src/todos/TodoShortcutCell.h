#pragma once

#include "todos/TodoShortcut.h"

#include <QWidget>
#include <functional>

class BadgeLabel;
class QLabel;
class QPushButton;

// One row of the shortcut settings: the delete control on the left, the kind
// badge, the title over "明天 07:30 · 提前 15 分钟", and the drag handle on the right.
class TodoShortcutCell : public QWidget {
    Q_OBJECT
public:
    explicit TodoShortcutCell(QWidget* parent = nullptr);

    void bind(const TodoShortcut& shortcut);
    std::function<void()> onDelete;

    // "今天 21:00 · 提前 15 分钟".
    static QString metaText(const TodoShortcut& shortcut);
    // The reminder text of a stored code; "不提醒" for an unknown one.
    static QString remindText(const QString& remindRaw);

private:
    QPushButton* deleteButton_ = nullptr;
    BadgeLabel* badge_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* metaLabel_ = nullptr;
};
