#pragma once

#include <QWidget>
#include <functional>

// A row of the points screens: the card with its separator and, with focus,
// a ring; one action ("撤销" on a ledger line, "删除" on a settings row) in
// its context menu and on the Delete and Backspace keys.
class PointListRow : public QWidget {
    Q_OBJECT
protected:
    PointListRow(const QString& actionTitle, const QString& menuName, QWidget* parent);

    // The row's action as it stands; empty when the row offers none now.
    virtual std::function<void()> rowAction() const = 0;
    // Runs the action for Delete and Backspace; false for other keys or
    // without an action.
    bool runActionForKey(const QKeyEvent* event);

    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A copy runs: the action may reload the screen, which rebinds this row.
    void runAction();

    QString actionTitle_;
    QString menuName_;
};
