/*
 * Shows a row of equal segments and lets the user pick one by mouse or keyboard. Both input paths
 * end in choose(), which alone emits valueChanged, while setItems() and setSelectedIndex() change
 * the selection silently. selectedIndex_ is either a valid index or -1 for no selection. Painting
 * and hit testing share segmentRect(), so a click lands on the segment that is seen.
 */
#include "ui_kit/SegmentedControl.h"

#include "ui_kit/AppTheme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kOuterRadius = 8;
constexpr int kInnerInset = 2;
constexpr int kSegmentPadding = 14;

QColor faintLabelColor()
{
    // The system label colour (black in light, white in dark) at alpha 0.1.
    QColor color = AppTheme::instance().isDark() ? QColor(Qt::white) : QColor(Qt::black);
    color.setAlphaF(0.1);
    return color;
}

} // namespace

SegmentedControl::SegmentedControl(const QStringList& items, int selectedIndex, QWidget* parent)
    : QWidget(parent)
    , items_(items)
{
    // Runs after items_ is set, because the index is checked against the number of items.
    setSelectedIndex(selectedIndex);
    QFont font = this->font();
    font.setPixelSize(15);
    font.setWeight(QFont::Medium);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setProperty("focusRingRadius", kOuterRadius);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The callback has nothing to do, since paintEvent() looks up the theme's colours on each
    // paint.
    AppTheme::follow(this, [] {});
}

void SegmentedControl::setItems(const QStringList& items)
{
    items_ = items;
    // The index survives if it is still in range, even when the titles differ; otherwise nothing
    // is selected.
    if (selectedIndex_ >= count()) {
        selectedIndex_ = -1;
    }
    updateGeometry();
    update();
}

void SegmentedControl::setSelectedIndex(int index)
{
    // An index out of range clears the selection instead of being clamped.
    selectedIndex_ = (index >= 0 && index < count()) ? index : -1;
    update();
}

void SegmentedControl::setSelectedSegmentColor(const std::optional<QColor>& color)
{
    // An empty optional returns to the faint default colour chosen in paintEvent().
    selectedSegmentColor_ = color;
    update();
}

void SegmentedControl::setSelectedTitleColor(const std::optional<QColor>& color)
{
    selectedTitleColor_ = color;
    update();
}

void SegmentedControl::setTitleColor(const std::optional<QColor>& color)
{
    titleColor_ = color;
    update();
}

QSize SegmentedControl::sizeHint() const
{
    int widest = 0;
    for (const QString& item : items_) {
        widest = qMax(widest, fontMetrics().horizontalAdvance(item));
    }
    // The widest title sets the width of each segment. Three items with a widest title of 40 px
    // ask for 3 * (40 + 28) = 204 px. Without items there is still room for one empty segment.
    return QSize(qMax(1, count()) * (widest + 2 * kSegmentPadding), 32);
}

QSize SegmentedControl::minimumSizeHint() const
{
    return sizeHint();
}

QRect SegmentedControl::segmentRect(int index) const
{
    if (index < 0 || index >= count()) {
        return {};
    }
    // Both edges come from the same formula, so neighbours meet without a gap and the rounding is
    // spread. A width of 100 with 3 segments gives edges 0, 33, 66 and 100.
    const int left = index * width() / count();
    const int right = (index + 1) * width() / count();
    return QRect(left, 0, right - left, height());
}

int SegmentedControl::segmentAt(const QPoint& point) const
{
    for (int index = 0; index < count(); ++index) {
        if (segmentRect(index).contains(point)) {
            return index;
        }
    }
    // A point outside the segments gives -1, which choose() ignores.
    return -1;
}

void SegmentedControl::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outer;
    outer.addRoundedRect(QRectF(rect()), kOuterRadius, kOuterRadius);
    painter.fillPath(outer, AppTheme::Colors::inputFill().color());

    // With no selection segmentRect(-1) is null and no highlight is drawn.
    if (QRect selected = segmentRect(selectedIndex_); !selected.isNull()) {
        QPainterPath inner;
        // The inner radius is the outer one less the inset, 8 - 2 = 6, so the two curves run
        // parallel.
        inner.addRoundedRect(QRectF(selected.adjusted(kInnerInset, kInnerInset, -kInnerInset, -kInnerInset)),
                             kOuterRadius - kInnerInset, kOuterRadius - kInnerInset);
        painter.fillPath(inner, selectedSegmentColor_.value_or(faintLabelColor()));
    }
    const QColor title = titleColor_.value_or(AppTheme::Colors::title().color());
    painter.setFont(font());
    for (int index = 0; index < count(); ++index) {
        // A selected title without a colour of its own uses the common title colour.
        painter.setPen(index == selectedIndex_ ? selectedTitleColor_.value_or(title) : title);
        painter.drawText(segmentRect(index), Qt::AlignCenter, items_.at(index));
    }
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        return;
    }
    // The choice is made on release, so letting go outside the control picks nothing.
    choose(segmentAt(event->position().toPoint()));
}

void SegmentedControl::keyPressEvent(QKeyEvent* event)
{
    const int last = count() - 1;
    const int from = selectedIndex_;
    int to = -1;
    // A key with a modifier other than the keypad flag becomes 0 and reaches the default branch,
    // which hands it to QWidget.
    switch (event->modifiers() & ~Qt::KeypadModifier ? 0 : event->key()) {
    case Qt::Key_Left:
        // Without a selection, Left starts at the last segment and Right at the first. Otherwise
        // the ends stop the movement; it does not wrap round.
        to = from < 0 ? last : qMax(0, from - 1);
        break;
    case Qt::Key_Right:
        to = from < 0 ? 0 : qMin(last, from + 1);
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = last;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Without items `to` can be -1 or 0, and choose() rejects both.
    if (isEnabled()) {
        choose(to);
    }
}

void SegmentedControl::choose(int index)
{
    // Picking the selected segment again emits nothing. The index is stored before the signal, so
    // a slot that reads it gets the new value.
    if (index >= 0 && index < count() && index != selectedIndex_) {
        selectedIndex_ = index;
        update();
        Q_EMIT valueChanged(index);
    }
}
