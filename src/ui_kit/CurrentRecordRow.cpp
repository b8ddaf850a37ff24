#include "ui_kit/CurrentRecordRow.h"

#include "ui_kit/FocusKeeper.h"

#include <QAbstractItemView>

CurrentRecordRow::CurrentRecordRow(QAbstractItemView* view, std::function<QString(int row)> keyOf)
    : view_(view)
    , keyOf_(std::move(keyOf))
{
}

int CurrentRecordRow::rowCount() const
{
    return view_ && view_->model() ? view_->model()->rowCount(view_->rootIndex()) : 0;
}

int CurrentRecordRow::currentRow() const
{
    return view_ && view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
}

int CurrentRecordRow::rowOfKey(const QString& key) const
{
    for (int row = 0; !key.isEmpty() && row < rowCount(); ++row) {
        if (keyOf_(row) == key) {
            return row;
        }
    }
    return -1;
}

void CurrentRecordRow::keepThrough(const std::function<void()>& change) const
{
    const int row = currentRow();
    const QString key = row >= 0 ? keyOf_(row) : QString();
    change();
    restore(row, key);
}

void CurrentRecordRow::restore(int row, const QString& key) const
{
    const int count = rowCount();
    if (row < 0 || count == 0) {
        return;
    }
    // The record she acted on (pinned, edited) may now stand elsewhere: the
    // keys go with it, or Enter and Delete would reach its new neighbour.
    const int now = currentRow();
    const int found = now >= 0 && !key.isEmpty() && keyOf_(now) == key ? now : rowOfKey(key);
    if (found < 0 && now >= 0) {
        return;
    }
    const int kept = found >= 0 ? found : std::min(row, count - 1);
    if (kept == now) {
        return;
    }
    // Put back where the rows stand: a reload after a click never scrolls the
    // row it keeps, cut by the list's foot, up from under the pointer.
    const bool scrolls = view_->hasAutoScroll();
    view_->setAutoScroll(false);
    const QModelIndex current = view_->model()->index(kept, 0, view_->rootIndex());
    view_->setCurrentIndex(current);
    view_->setAutoScroll(scrolls);
    if (found >= 0 && found != row) {
        // It moved with the rows; where the keys are still shows.
        view_->scrollTo(current);
    }
}

bool CurrentRecordRow::select(const QString& key) const
{
    const int row = rowOfKey(key);
    if (row < 0) {
        return false;
    }
    const QModelIndex index = view_->model()->index(row, 0, view_->rootIndex());
    if (view_->currentIndex() != index) {
        view_->setCurrentIndex(index);
    }
    view_->scrollTo(index);
    return true;
}

void CurrentRecordRow::moveTo(const QString& key) const
{
    if (!view_ || !select(key)) {
        return;
    }
    // The prompt closing gives the keys back where they were, with the row
    // they had: the record she has just saved is where they go on.
    FocusKeeper::giveAfterClosing(view_, [held = *this, key]() -> QWidget* {
        return held.view_ && held.select(key) ? held.view_.data() : nullptr;
    });
}
