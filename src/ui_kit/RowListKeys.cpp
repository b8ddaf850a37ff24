/*
 * Moves focus between rows and opens them from an event filter on their container, which sees key
 * presses the focused widget leaves unaccepted. Each press fetches the rows afresh, finds the one
 * holding the focus and acts from there.
 */
#include "ui_kit/RowListKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>

RowListKeys::RowListKeys(QWidget* list, Rows rows, Open open)
    : QObject(list)
    , rows_(std::move(rows))
    , open_(std::move(open))
{
}

void RowListKeys::install(QWidget* list, Rows rows, Open open)
{
    list->installEventFilter(new RowListKeys(list, std::move(rows), std::move(open)));
}

bool RowListKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is ignored so that keypad arrows and Enter work; any other modifier leaves
    // the key unhandled.
    if (key->modifiers() & ~Qt::KeypadModifier) {
        return false;
    }
    const QList<QWidget*> rows = rows_();
    QWidget* focused = QApplication::focusWidget();
    qsizetype index = -1;
    for (qsizetype i = 0; i < rows.size() && focused; ++i) {
        if (rows[i] == focused || rows[i]->isAncestorOf(focused)) {
            index = i;
        }
    }
    // Past this check at least one row exists, so first() and last() below are valid.
    if (index < 0) {
        return false;
    }
    switch (key->key()) {
    case Qt::Key_Up:
        // value() gives null beyond either end: Up on row 0 asks for -1, the focus stays put and
        // the key is still consumed.
        focusRow(rows.value(index - 1));
        return true;
    case Qt::Key_Down:
        focusRow(rows.value(index + 1));
        return true;
    case Qt::Key_Home:
        focusRow(rows.first());
        return true;
    case Qt::Key_End:
        focusRow(rows.last());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (open_) {
            open_(rows[index]);
        } else if (auto* button = qobject_cast<QAbstractButton*>(rows[index])) {
            button->click();
        }
        return true;
    default:
        return false;
    }
}

void RowListKeys::focusRow(QWidget* row)
{
    if (!row) {
        return;
    }
    row->setFocus(Qt::TabFocusReason);
    for (QWidget* parent = row->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
            // Only the nearest enclosing scroll area is scrolled, with no extra margin around the
            // row.
            scroll->ensureWidgetVisible(row, 0, 0);
            break;
        }
    }
}
