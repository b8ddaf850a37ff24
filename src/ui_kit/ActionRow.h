#pragma once

#include "ui_kit/ClickableCell.h"
#include "ui_kit/RecordRowMenu.h"

// A list row the keyboard can drive as well as the mouse: a click, Enter or
// Space opens it, a right-click or the Menu key asks for its menu at the
// pointer or at the row, and Delete or Backspace asks to delete it. Takes the
// focus on a click or Tab.
class ActionRow : public ClickableCell {
    Q_OBJECT
public:
    explicit ActionRow(QWidget* parent = nullptr);

    // What the row does for its list screen, each run in the screen's context:
    // `open` on a click, Enter or Space; the menu named `menuName` with
    // `menu` at the pointer; `remove` on Delete or Backspace.
    struct Actions {
        std::function<void()> open;
        QString menuName;
        QList<RecordRowAction> menu;
        std::function<void()> remove;
    };
    void setActions(QWidget* screen, const Actions& actions);

Q_SIGNALS:
    // Where the row's menu opens, in global coordinates.
    void actionsRequested(const QPoint& globalPos);
    void deleteRequested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
