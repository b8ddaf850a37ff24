/*
 * Declares the form screen that adds a shortcut when it gets no item and edits the given one
 * otherwise; the settings list pushes it for both.
 */
#pragma once

#include "todos/TodoShortcut.h"
#include "ui_kit/RecordEditViewController.h"

#include <optional>

class LabeledField;
class LabeledOptionField;
class LabeledTimeField;
class QPushButton;
class TodoKindChoice;

// "新增快捷" / "编辑快捷": one quick-add shortcut's name, kind, day, time and reminder.
class TodoShortcutEditViewController : public RecordEditViewController<TodoShortcut> {
    Q_OBJECT
public:
    // The add button passes `std::nullopt`, a tapped row passes its shortcut.
    explicit TodoShortcutEditViewController(const std::optional<TodoShortcut>& item, QWidget* parent = nullptr);

    bool saveBeforeLeaving() override;
    void deleteTap();

private:
    void buildUI();
    void fill();

    // The field pointers start null, so nothing may use them before the form is built.
    LabeledField* titleField_ = nullptr;
    LabeledOptionField* kindField_ = nullptr;
    TodoKindChoice* kindChoice_ = nullptr;
    LabeledOptionField* dayField_ = nullptr;
    LabeledTimeField* timeField_ = nullptr;
    LabeledOptionField* remindField_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
