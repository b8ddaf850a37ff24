/*
 * Draws the seat grid as one button per seat and runs the drag that asks to swap two of them.
 * render keeps a copy of the chart and replaces the buttons; later drags are judged by that copy.
 * A drag runs through beginDrag, updateDrag and finishDrag, driven by the seat button's signals,
 * and cancelDrag restores the resting state from any point. The grid changes no seat itself: it
 * emits chart positions, and a changed chart shows only after another render.
 */
#include "seating/SeatingGridView.h"

#include "seating/SeatingSeatButton.h"
#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormFocus.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The widget owns its effect, and setting another one or none deletes the old. Full opacity
// therefore leaves no effect behind on the widget.
void setOpacity(QWidget* widget, double opacity)
{
    if (opacity >= 1.0) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
}

} // namespace

SeatingGridView::SeatingGridView(QWidget* overlayHost, QWidget* parent)
    : QScrollArea(parent)
    , overlayHost_(overlayHost)
{
    setObjectName(QStringLiteral("seatingGrid"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AppTheme::followBackground(viewport(), AppTheme::Colors::card());
}

void SeatingGridView::render(const SeatingChart& chart, const QHash<QString, StudentListItem>& students,
                             bool studentView)
{
    // Has to come before buttons_ is cleared, since it resets the highlight and opacity on the
    // seats of the previous drawing. chart_ in turn must be set before makeSeatButton reads it.
    cancelDrag();
    chart_ = chart;
    const StudentShownName names(students.values());
    buttons_.clear();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("seatingGridContent"));
    AppTheme::followBackground(content, AppTheme::Colors::card());
    rowsLayout_ = new QVBoxLayout(content);
    rowsLayout_->setContentsMargins(10, 10, 10, 10);
    rowsLayout_->setSpacing(6);
    rowsLayout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (qint64 d = 0; d < chart.rows; ++d) {
        auto* rowLayout = new QHBoxLayout;
        rowLayout->setSpacing(6);
        rowLayout->setAlignment(Qt::AlignLeft);
        for (qint64 e = 0; e < chart.cols; ++e) {
            const qint64 row = studentView ? chart.rows - 1 - d : d;
            const qint64 col = studentView ? chart.cols - 1 - e : e;
            rowLayout->addWidget(makeSeatButton(row, col, students, names));
            // The chart column drawn next to the right. With 8 columns seen from the students'
            // side, e = 2 is chart column 5 and its right-hand neighbour is column 4.
            const qint64 nextCol = studentView ? chart.cols - e - 2 : e + 1;
            if (e + 1 < chart.cols && chart.hasAisle(col, nextCol)) {
                rowLayout->addSpacing(12);
            }
        }
        rowsLayout_->addLayout(rowLayout);
    }
    // The scroll area does not resize its content, so the content needs its full size before it is
    // installed.
    content->adjustSize();
    // A swap saved from inside a seat's own release handler reloads the
    // screen, so the old seats go only once that handler has returned.
    if (QWidget* old = takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    setWidget(content);
    content_ = content;
    FormFocus::tabInPlace(this, QList<QWidget*>(buttons_.cbegin(), buttons_.cend()));
}

SeatingSeatButton* SeatingGridView::makeSeatButton(qint64 row, qint64 col,
                                                   const QHash<QString, StudentListItem>& students,
                                                   const StudentShownName& names)
{
    auto* button = new SeatingSeatButton(row, col);
    const SeatingSeat* seat = chart_.seat(row, col);
    // An empty seat can be lifted too, which lets a swap start from either end. beginDrag checks
    // for a blocked seat again.
    button->setDraggable(seat == nullptr || !seat->isBlocked);
    if (seat != nullptr && seat->isBlocked) {
        // Blocked is decided first, so a student id left on such a seat is not shown. An id that
        // `students` does not hold falls through to the empty look.
        button->setLook(SeatingSeatButton::Look::Blocked, QStringLiteral("不排"));
    } else if (const auto found = seat && seat->studentLocalId ? students.constFind(*seat->studentLocalId)
                                                                 : students.constEnd();
               found != students.constEnd()) {
        const QColor color = found->gender == Gender::Female ? femaleColor() : AppTheme::Colors::primary().color();
        const QString mark = names.numberMark(found->localId);
        button->setLook(SeatingSeatButton::Look::Student, TextCleanup::firstCharacters(found->name, 4), color,
                        mark);
        if (!mark.isEmpty()) {
            button->setToolTip(names.of(*found));
        }
    } else {
        button->setLook(SeatingSeatButton::Look::Empty, QStringLiteral("空"));
    }
    connect(button, &QPushButton::clicked, this, [this, button] { Q_EMIT seatTapped(button->row(), button->col(), button); });
    connect(button, &SeatingSeatButton::dragStarted, this, &SeatingGridView::beginDrag);
    connect(button, &SeatingSeatButton::dragMoved, this, &SeatingGridView::updateDrag);
    connect(button, &SeatingSeatButton::dragEnded, this, &SeatingGridView::finishDrag);
    buttons_.append(button);
    return button;
}

SeatingSeatButton* SeatingGridView::seatButton(qint64 row, qint64 col) const
{
    for (SeatingSeatButton* button : buttons_) {
        if (button->row() == row && button->col() == col) {
            return button;
        }
    }
    return nullptr;
}

SeatingSeatButton* SeatingGridView::seatButtonAt(const QPoint& globalPos) const
{
    for (SeatingSeatButton* button : buttons_) {
        // Seats stand 6 px apart, so areas grown by 4 px on each side overlap by 2 px and a drop
        // in the gap still finds a seat. In the overlap the seat drawn earlier wins. An aisle is
        // wider and keeps a strip that belongs to no seat.
        const QRect grown = button->rect().adjusted(-4, -4, 4, 4);
        if (grown.contains(button->mapFromGlobal(globalPos))) {
            return button;
        }
    }
    return nullptr;
}

bool SeatingGridView::isBlocked(const SeatingSeatButton* button) const
{
    const SeatingSeat* seat = chart_.seat(button->row(), button->col());
    return seat != nullptr && seat->isBlocked;
}

bool SeatingGridView::viewportEvent(QEvent* event)
{
    // The grid stays where it is while a seat is carried.
    if (isDragging() && event->type() == QEvent::Wheel) {
        return true;
    }
    return QScrollArea::viewportEvent(event);
}

void SeatingGridView::beginDrag(SeatingSeatButton* source, const QPoint& globalPos)
{
    cancelDrag();
    if (chart_.seat(source->row(), source->col()) == nullptr || isBlocked(source)) {
        return;
    }
    // Taken after cancelDrag has restored full opacity and before the source is faded below, so
    // the floating image shows the seat undimmed. Failing here leaves no drag state to undo.
    const QPixmap image = source->grab();
    if (image.isNull()) {
        return;
    }
    dragSource_ = std::make_pair(source->row(), source->col());
    auto* snapshot = new QLabel(overlayHost_);
    snapshot->setObjectName(QStringLiteral("seatDragSnapshot"));
    // A seat of 60 by 40 px floats at 65 by 43.
    const QSize scaled = (QSizeF(source->size()) * 1.08).toSize();
    snapshot->setPixmap(image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    snapshot->resize(scaled);
    // The image lies right under the pointer and must not catch the mouse events of the drag.
    snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
    setOpacity(snapshot, 0.92);
    snapshot->show();
    snapshot->raise();
    dragSnapshot_ = snapshot;
    setOpacity(source, 0.35);
    updateDrag(globalPos);
}

void SeatingGridView::updateDrag(const QPoint& globalPos)
{
    // Also covers a destroyed overlay host: the snapshot is its child, so the QPointer is null by
    // then and overlayHost_ is not touched.
    if (!dragSnapshot_) {
        return;
    }
    const QPoint local = overlayHost_->mapFromGlobal(globalPos);
    dragSnapshot_->move(local - QPoint(dragSnapshot_->width() / 2, dragSnapshot_->height() / 2));
    SeatingSeatButton* target = seatButtonAt(globalPos);
    // Moves within the same seat end here. Over a blocked seat or the source nothing is
    // highlighted, so the checks below run again on each move.
    if (dragHighlight_ == target) {
        return;
    }
    if (dragHighlight_) {
        dragHighlight_->setHighlighted(false);
        dragHighlight_ = nullptr;
    }
    if (target == nullptr || !dragSource_ || isBlocked(target)
        || (target->row() == dragSource_->first && target->col() == dragSource_->second)) {
        return;
    }
    target->setHighlighted(true);
    dragHighlight_ = target;
}

void SeatingGridView::finishDrag(const QPoint& globalPos)
{
    // Copied because cancelDrag clears dragSource_. The cleanup comes before the signals, as a
    // handler may call render and replace the seats while the signal is still being delivered.
    const auto source = dragSource_;
    SeatingSeatButton* target = seatButtonAt(globalPos);
    cancelDrag();
    if (!source || target == nullptr || (target->row() == source->first && target->col() == source->second)) {
        return;
    }
    if (isBlocked(target)) {
        Q_EMIT dropOnBlocked();
        return;
    }
    Q_EMIT swapRequested(source->first, source->second, target->row(), target->col());
}

void SeatingGridView::cancelDrag()
{
    if (dragSnapshot_) {
        dragSnapshot_->deleteLater();
        dragSnapshot_ = nullptr;
    }
    if (dragHighlight_) {
        dragHighlight_->setHighlighted(false);
        dragHighlight_ = nullptr;
    }
    dragSource_.reset();
    // Resetting every seat avoids having to find the source button again.
    for (SeatingSeatButton* button : buttons_) {
        setOpacity(button, 1.0);
    }
}
