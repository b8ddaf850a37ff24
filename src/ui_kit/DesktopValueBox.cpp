/*
 * Draws a rounded field from two labels over a painted background and turns clicks and opening
 * keys into a call of onTap. The raw text and the placeholder are the state; both setters and the
 * theme callback go through refresh(), which works out the shown text, its colour and the tooltip
 * anew. Because the text is cut to the label's width, paintEvent() checks the fit again.
 */
#include "ui_kit/DesktopValueBox.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

DesktopValueBox::DesktopValueBox(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(32);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setProperty("focusRingRadius", 14);
    valueLabel_ = new QLabel(this);
    valueLabel_->setObjectName(QStringLiteral("valueLabel"));
    QFont font;
    font.setPixelSize(17);
    valueLabel_->setFont(font);
    // Ignored keeps a long value from widening the box: the label takes the width left beside the
    // chevron, and the text is cut to that.
    valueLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    chevron_ = new QLabel(this);
    chevron_->setObjectName(QStringLiteral("valueChevron"));
    chevron_->setFixedSize(10, 10);
    chevron_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 0, 10, 0);
    layout->setSpacing(8);
    layout->addWidget(valueLabel_, 1);
    layout->addWidget(chevron_);
    // The pixmap and the label's palette hold resolved colours, so both have to be set again when
    // the theme changes.
    AppTheme::follow(this, [this] {
        chevron_->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.down"), 10,
                                               AppTheme::Colors::placeholder().color(), devicePixelRatioF()));
        refresh();
    });
}

void DesktopValueBox::setPlaceholder(const QString& placeholder)
{
    placeholder_ = placeholder;
    refresh();
}

void DesktopValueBox::setText(const QString& text)
{
    rawText_ = text;
    refresh();
}

QString DesktopValueBox::shownText() const
{
    // A value of nothing but spaces counts as empty here and shows the placeholder, while text()
    // still returns the spaces.
    const QString trimmed = rawText_.trimmed();
    return trimmed.isEmpty() ? placeholder_ : trimmed;
}

bool DesktopValueBox::showsPlaceholder() const
{
    // Tests the raw value, not the shown text, so a value that happens to equal the placeholder is
    // still coloured as a value.
    return rawText_.trimmed().isEmpty();
}

void DesktopValueBox::refresh()
{
    const QString shown = shownText();
    const QColor color =
        showsPlaceholder() ? AppTheme::Colors::placeholder().color() : AppTheme::Colors::title().color();
    QPalette palette = valueLabel_->palette();
    palette.setColor(QPalette::WindowText, color);
    valueLabel_->setPalette(palette);
    // Before the first layout this width is not the final one; paintEvent() corrects the cut
    // later. The tooltip gets the uncut text.
    valueLabel_->setText(
        valueLabel_->fontMetrics().elidedText(shown, Qt::ElideRight, qMax(0, valueLabel_->width())));
    valueLabel_->setToolTip(shown);
}

void DesktopValueBox::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // The label elides against its current width, which layout may have changed.
    const QString elided =
        valueLabel_->fontMetrics().elidedText(shownText(), Qt::ElideRight, valueLabel_->width());
    // Set only on a difference: a changed text asks for another repaint, which then finds the text
    // equal and stops there.
    if (valueLabel_->text() != elided) {
        valueLabel_->setText(elided);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(rect(), 14, 14);
    painter.fillPath(path, AppTheme::Colors::inputFill().color());
}

// The press is the box's own: it takes the keys before its popover opens, so
// they come back to it when the popover closes. Passed on, the press would
// reach the pane around it, which takes the keys from clicks on empty parts.
void DesktopValueBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void DesktopValueBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must also fall inside the box, so dragging off it before letting go cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap) {
        onTap();
    }
    QWidget::mouseReleaseEvent(event);
}

void DesktopValueBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Alt has to be the only modifier held with Down; a plain Down goes on to the base class, as
    // do the opening keys while onTap is unset.
    const bool opens = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
                       key == Qt::Key_F4 || (key == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
    if (opens && onTap) {
        onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}
