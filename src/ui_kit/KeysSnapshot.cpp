/*
 * Records what a widget has selected and puts it back later. of() reads a text span or a list's
 * current index, depending on the widget's type; giveBack() focuses the widget and
 * restoreSelection() then goes through the same types. keepRowInPlace() is a separate path for a
 * list whose current index is gone, and works from the plain row number.
 */
#include "ui_kit/KeysSnapshot.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Character offsets; the anchor is the larger one when the text was selected backwards. Both stay
// -1 for a widget without a text cursor.
struct Span {
    int anchor = -1;
    int position = -1;
};

Span spanOf(const QLineEdit* line)
{
    const int cursor = line->cursorPosition();
    if (!line->hasSelectedText()) {
        return {cursor, cursor};
    }
    const int start = line->selectionStart();
    const int end = line->selectionEnd();
    // The anchor is the end where the cursor is not: 2 to 5 selected with the cursor at 2 gives
    // {5, 2}.
    return {cursor == start ? end : start, cursor};
}

void select(QLineEdit* line, const Span& span)
{
    // The text may have become shorter since: {2, 8} on five characters is cut to {2, 5}.
    const int length = int(line->text().size());
    const int anchor = qBound(0, span.anchor, length);
    const int position = qBound(0, span.position, length);
    if (anchor == position) {
        line->setCursorPosition(position);
    } else {
        // The cursor ends where it stood, at either end of the selection.
        line->setSelection(anchor, position - anchor);
    }
}

template <typename TextArea> Span spanOfArea(const TextArea* area)
{
    const QTextCursor cursor = area->textCursor();
    return {cursor.anchor(), cursor.position()};
}

template <typename TextArea> void selectInArea(TextArea* area, const Span& span)
{
    QTextCursor cursor = area->textCursor();
    // Moves only this copy of the cursor, to learn the last valid position; the area changes at
    // setTextCursor.
    cursor.movePosition(QTextCursor::End);
    const int end = cursor.position();
    cursor.setPosition(qBound(0, span.anchor, end));
    cursor.setPosition(qBound(0, span.position, end), QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
}

} // namespace

KeysSnapshot KeysSnapshot::of(QWidget* widget)
{
    KeysSnapshot snapshot;
    snapshot.widget_ = widget;
    Span span;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        span = spanOf(line);
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        span = spanOfArea(plain);
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) {
        span = spanOfArea(rich);
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
        // The persistent index follows its row when others are inserted or removed, but turns
        // invalid when the row itself goes. The plain number outlives that.
        snapshot.current_ = view->currentIndex();
        snapshot.row_ = view->currentIndex().row();
    }
    snapshot.anchor_ = span.anchor;
    snapshot.position_ = span.position;
    return snapshot;
}

bool KeysSnapshot::giveBack() const
{
    QWidget* widget = widget_.data();
    if (!widget || !widget->isVisible() || !widget->isEnabled()) {
        return false;
    }
    // Focus comes first, so that the saved selection has the last word over whatever taking the
    // focus does to it.
    widget->setFocus(Qt::OtherFocusReason);
    restoreSelection();
    return true;
}

void KeysSnapshot::restoreSelection() const
{
    const Span span{anchor_, position_};
    if (auto* line = qobject_cast<QLineEdit*>(widget_.data())) {
        select(line, span);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget_.data())) {
        selectInArea(plain, span);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget_.data())) {
        selectInArea(rich, span);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(widget_.data());
               view && current_.isValid() && view->currentIndex() != current_) {
        view->setCurrentIndex(current_);
    }
}

void KeysSnapshot::keepRowInPlace() const
{
    auto* view = qobject_cast<QAbstractItemView*>(widget_.data());
    if (!view || row_ < 0 || !view->model() || view->currentIndex().isValid() ||
        view->window()->focusWidget() != view) {
        return;
    }
    const int rows = view->model()->rowCount(view->rootIndex());
    if (rows > 0) {
        // With row_ 4 and three rows left, qMin picks row 2, the last one.
        view->setCurrentIndex(view->model()->index(qMin(row_, rows - 1), 0, view->rootIndex()));
    }
}
