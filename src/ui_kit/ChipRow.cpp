/*
 * Lays out a horizontally scrolling row of chips as push buttons whose painting is taken over by
 * ChipPaint. `items_` and `chips_` run in parallel by index, and rebuildChips() recreates the
 * buttons whenever the items or the style change. The event filter on each chip paints it, handles
 * the arrow and Enter keys and follows the focus. One chip at a time is the row's Tab stop, and
 * the arrow keys move on from there. Clicks pass through chipTapped(), which updates the selection
 * before it emits signals.
 */
#include "ui_kit/ChipRow.h"

#include "ui_kit/ChipPaint.h"
#include "ui_kit/FormFocus.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SidewaysScroll.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

ChipRowStyle ChipRowStyle::studentMarks()
{
    // The chips fill the row's height, and a radius of 14 is half of it, so the ends are round.
    return {.look = Look::Outlined,
            .fillAlpha = 0.16,
            .fontPixelSize = 13,
            .rowHeight = 28,
            .chipHeight = 28,
            .horizontalPadding = 8,
            .cornerRadius = 14,
            .spacing = 6,
            .edgeInset = 0};
}

ChipRow::ChipRow(QWidget* parent)
    : ChipRow(ChipRowStyle(), parent)
{
}

ChipRow::ChipRow(const ChipRowStyle& style, QWidget* parent)
    : QWidget(parent)
    , style_(style)
{
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("chipRowScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    // Keeps the scroll area out of the Tab order, so that Tab goes straight to a chip.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    SidewaysScroll::install(scroll_);

    content_ = new QWidget;
    content_->setAutoFillBackground(false);
    // The layout is installed before setWidget(), as QScrollArea requires; that call also gives
    // content_ its owner.
    layout_ = new QHBoxLayout(content_);
    scroll_->setWidget(content_);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Comes after the layout and content exist, because it sets their margins and rebuilds the
    // chips.
    setChipStyle(style);
    AppTheme::follow(this, [this] { repaintChips(); });
}

void ChipRow::setChipStyle(const ChipRowStyle& style)
{
    style_ = style;
    setFixedHeight(style_.rowHeight);
    layout_->setContentsMargins(style_.edgeInset, 0, style_.edgeInset, 0);
    layout_->setSpacing(style_.spacing);
    // A new style changes fonts and sizes, so the chips are made again; the selected index is
    // kept.
    rebuildChips();
}

void ChipRow::setItems(const QList<ChipItem>& items, int selectedIndex)
{
    items_ = items;
    // The old index belongs to the old items and must not carry over into the rebuild; the
    // requested one is checked afterwards.
    selectedIndex_ = -1;
    rebuildChips();
    setSelectedIndex(selectedIndex);
}

void ChipRow::setSelectedIndex(int index)
{
    // An index out of range or an item that is not selectable clears the selection. No signal is
    // emitted for a change made from code.
    const bool valid = index >= 0 && index < count() && items_.at(index).selectable;
    selectedIndex_ = valid ? index : -1;
    const QWidget* focused = QApplication::focusWidget();
    // While a chip of this row has the focus, the Tab stop stays with it instead of jumping to the
    // selection.
    if (!focused || !content_->isAncestorOf(focused)) {
        updateTabStop(selectedIndex_ >= 0 ? selectedIndex_ : 0);
    }
    repaintChips();
    revealSelectedLater();
}

QString ChipRow::selectedId() const
{
    return selectedIndex_ >= 0 ? items_.at(selectedIndex_).id : QString();
}

bool ChipRow::selectId(const QString& id)
{
    for (int index = 0; index < count(); ++index) {
        if (items_.at(index).id == id && items_.at(index).selectable) {
            setSelectedIndex(index);
            return true;
        }
    }
    // An unknown or unselectable id clears the selection rather than leaving the old one.
    setSelectedIndex(-1);
    return false;
}

QAbstractButton* ChipRow::chip(int index) const
{
    return index >= 0 && index < chips_.size() ? chips_.at(index) : nullptr;
}

QSize ChipRow::sizeHint() const
{
    return QSize(content_->sizeHint().width(), style_.rowHeight);
}

QSize ChipRow::minimumSizeHint() const
{
    // A minimum width of 0 lets the row become narrower than its chips, which then scroll.
    return QSize(0, style_.rowHeight);
}

void ChipRow::rebuildChips()
{
    // A click handler may rebuild the row that sent it, so the old chips go later.
    const int focusedIndex = int(chips_.indexOf(qobject_cast<QPushButton*>(QApplication::focusWidget())));
    for (QPushButton* old : std::as_const(chips_)) {
        // Deletion waits for the event loop, so until then the old chip is hidden and its events
        // no longer come to this row.
        old->hide();
        old->removeEventFilter(this);
        old->deleteLater();
    }
    chips_.clear();
    // Deletes the layout's items, not the buttons, and removes a trailing stretch from the
    // previous build too.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        delete item;
    }
    for (const ChipItem& item : std::as_const(items_)) {
        QPushButton* chip = makeChip(item);
        chips_.append(chip);
        layout_->addWidget(chip, style_.equalWidths ? 1 : 0, Qt::AlignVCenter);
    }
    FormFocus::tabInPlace(this, QList<QWidget*>(chips_.cbegin(), chips_.cend()));
    // The stretch takes the spare width, so chips of natural width stay packed at the left.
    if (!style_.equalWidths) {
        layout_->addStretch(1);
    }
    applyChipSizes();
    if (selectedIndex_ >= count()) {
        selectedIndex_ = -1;
    }
    updateTabStop(selectedIndex_ >= 0 ? selectedIndex_ : 0);
    // Gives the focus back to the same position: if chip 4 had it and three chips remain, index 2
    // gets it.
    if (focusedIndex >= 0 && !chips_.isEmpty()) {
        moveFocusTo(qMin(focusedIndex, int(chips_.size()) - 1));
    }
    updateGeometry();
}

QPushButton* ChipRow::makeChip(const ChipItem& item)
{
    auto* chip = new QPushButton(item.title, content_);
    chip->setObjectName(QStringLiteral("chip_") + (item.id.isEmpty() ? item.title : item.id));
    chip->setAccessibleName(item.title);
    chip->setFont(FormStyle::font(style_.fontPixelSize, style_.fontWeight));
    // Keeps a dialog from treating a chip as the button that Enter presses.
    chip->setAutoDefault(false);
    // Just the chip chosen by updateTabStop() accepts focus by Tab, and a mouse click does not
    // take the focus.
    chip->setFocusPolicy(Qt::NoFocus);
    chip->setCursor(Qt::PointingHandCursor);
    chip->installEventFilter(this);
    connect(chip, &QPushButton::clicked, this, [this, chip] { chipTapped(chip); });
    return chip;
}

int ChipRow::naturalWidth(const QString& title) const
{
    return ChipPaint::naturalWidth(style_, title);
}

void ChipRow::applyChipSizes()
{
    int widest = 0;
    for (const ChipItem& item : std::as_const(items_)) {
        widest = qMax(widest, naturalWidth(item.title));
    }
    const int height = qMin(style_.chipHeight, style_.rowHeight);
    for (int index = 0; index < chips_.size(); ++index) {
        QPushButton* chip = chips_.at(index);
        chip->setFixedHeight(height);
        if (style_.equalWidths) {
            // The widest title sets a minimum, and the expanding policy with stretch 1 shares out
            // the remaining width. If the minimums exceed the row, it scrolls.
            chip->setMinimumWidth(widest);
            chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        } else {
            chip->setFixedWidth(naturalWidth(items_.at(index).title));
        }
    }
}

void ChipRow::chipTapped(QPushButton* chip)
{
    const int index = int(chips_.indexOf(chip));
    // A button that a rebuild has already replaced is no longer in the list, so its click is
    // ignored.
    if (index < 0) {
        return;
    }
    // A slot connected to selectionChanged() may delete this row, so the second signal is sent
    // only if it still exists.
    QPointer<ChipRow> guard(this);
    // Tapping the selected chip or an unselectable one skips this part and emits chipClicked()
    // alone.
    if (items_.at(index).selectable && index != selectedIndex_) {
        selectedIndex_ = index;
        repaintChips();
        Q_EMIT selectionChanged(index);
    }
    if (guard) {
        Q_EMIT chipClicked(index);
    }
}

void ChipRow::paintChip(QPushButton* chip) const
{
    const int index = int(chips_.indexOf(chip));
    if (index < 0) {
        return;
    }
    QPainter painter(chip);
    ChipPaint::paint(&painter, QRectF(chip->rect()), chip->text(),
                     ChipPaint::colors(style_, items_.at(index), index == selectedIndex_), style_,
                     {chip->isDown(), chip->hasFocus(), isEnabled()});
}

bool ChipRow::eventFilter(QObject* watched, QEvent* event)
{
    auto* chip = qobject_cast<QPushButton*>(watched);
    if (!chip || !chips_.contains(chip)) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Paint:
        paintChip(chip);
        // Reporting the event as handled keeps QPushButton from painting its own look over the
        // chip.
        return true;
    case QEvent::KeyPress:
        // Keys not handled there, such as Space, go on to the button's normal behaviour.
        return handleChipKey(chip, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        // Focus may also arrive by other ways than moveFocusTo(), so the Tab stop is updated here
        // as well.
        updateTabStop(int(chips_.indexOf(chip)));
        scroll_->ensureWidgetVisible(chip, style_.edgeInset, 0);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool ChipRow::handleChipKey(QPushButton* chip, QKeyEvent* event)
{
    const int index = int(chips_.indexOf(chip));
    switch (event->key()) {
    case Qt::Key_Left:
        // Moving stops at the first and last chip instead of wrapping round.
        moveFocusTo(qMax(0, index - 1));
        return true;
    case Qt::Key_Right:
        moveFocusTo(qMin(int(chips_.size()) - 1, index + 1));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding the key down clicks once; the repeats are swallowed and do not reach the dialog.
        if (!event->isAutoRepeat()) {
            chip->click();
        }
        return true;
    default:
        return false;
    }
}

void ChipRow::moveFocusTo(int index)
{
    if (index < 0 || index >= chips_.size()) {
        return;
    }
    updateTabStop(index);
    chips_.at(index)->setFocus(Qt::TabFocusReason);
}

void ChipRow::updateTabStop(int focusedIndex)
{
    for (int index = 0; index < chips_.size(); ++index) {
        // Leaves one chip reachable by Tab, so a long row costs a single Tab press. With an index
        // outside the row, no chip would be reachable.
        chips_.at(index)->setFocusPolicy(index == focusedIndex ? Qt::TabFocus : Qt::NoFocus);
    }
}

void ChipRow::revealSelectedLater()
{
    QPointer<QPushButton> selected = selectedIndex_ >= 0 ? chips_.at(selectedIndex_) : nullptr;
    if (!selected) {
        return;
    }
    // The chips have their geometry only after the layout ran.
    QTimer::singleShot(0, this, [this, selected] {
        // The chip may have been deleted by a rebuild before the timer fires; the QPointer is then
        // null.
        if (selected) {
            scroll_->ensureWidgetVisible(selected, style_.edgeInset, 0);
        }
    });
}

void ChipRow::repaintChips()
{
    for (QPushButton* chip : std::as_const(chips_)) {
        // The colours are looked up at paint time, so a repaint is enough after a change of
        // selection or theme.
        chip->update();
    }
}
