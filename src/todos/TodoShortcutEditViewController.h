#pragma once

#include "todos/TodoShortcut.h"
#include "ui_kit/ViewController.h"

#include <optional>

class LabeledField;
class LabeledOptionField;
class LabeledTimeField;
class QPushButton;
class TodoKindChoice;

// "新增快捷" / "编辑快捷": one quick-add shortcut's name, kind, day, time and reminder.
class TodoShortcutEditViewController : public ViewController {
    Q_OBJECT
public:
    explicit TodoShortcutEditViewController(const std::optional<TodoShortcut>& item, QWidget* parent = nullptr);

    bool isNew() const { return isNew_; }
    const TodoShortcut& item() const { return item_; }

    void saveTap();
    void deleteTap();

private:
    void buildUI();
    void fill();

    TodoShortcut item_;
    bool isNew_ = false;
    LabeledField* titleField_ = nullptr;
    LabeledOptionField* kindField_ = nullptr;
    TodoKindChoice* kindChoice_ = nullptr;
    LabeledOptionField* dayField_ = nullptr;
    LabeledTimeField* timeField_ = nullptr;
    LabeledOptionField* remindField_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
