#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

// The widget that has the keys, with what it had selected: a line's or a
// text area's selected text and cursor, a list's current row. Given back, it
// takes the keys again as it was, for the teacher to type on where she was.
class KeysSnapshot {
public:
    KeysSnapshot() = default;
    // `widget` (none for an empty snapshot) as it stands now.
    static KeysSnapshot of(QWidget* widget);

    QWidget* widget() const { return widget_; }

    // Gives the widget the keys and its selection again, if it still shows
    // and takes input; false, changing nothing, when it does not.
    bool giveBack() const;
    // A list that has the keys but lost its current row since (its rows made
    // again, the row removed) takes the row now at the same place, the last
    // one when fewer are left.
    void keepRowInPlace() const;

private:
    void restoreSelection() const;

    QPointer<QWidget> widget_;
    // Where a selection starts and where the cursor is (equal: no selection).
    int anchor_ = -1;
    int position_ = -1;
    QPersistentModelIndex current_;
    int row_ = -1;
};
