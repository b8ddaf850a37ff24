/*
 * Shows one pet species as a clickable card and leaves the reaction to a click to its owner. bind
 * stores the species and the selected flag that paintEvent reads for fill and outline, while the
 * icon and the label are child widgets in a centred column. resizeEvent fits the label's font to
 * the width.
 */
#include "points/PointPetChoiceCard.h"

#include "points/PointPetIconView.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

PointPetChoiceCard::PointPetChoiceCard(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("pointPetSpeciesCard"));
    setCursor(Qt::PointingHandCursor);
    icon_ = new PointPetIconView(this);
    // Lets clicks on the icon reach the card, which is the button.
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleLabel_ = FormStyle::label(QString(), 11, QFont::DemiBold, AppTheme::Colors::title(),
                                   QStringLiteral("pointPetSpeciesTitle"), this);
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(4, 4, 4, 4);
    stack->setSpacing(1);
    stack->addStretch(1);
    stack->addWidget(icon_, 0, Qt::AlignHCenter);
    stack->addWidget(titleLabel_, 0, Qt::AlignHCenter);
    stack->addStretch(1);
}

void PointPetChoiceCard::bind(const PointPetSpecies& species, bool selected)
{
    species_ = species;
    marked_ = selected;
    icon_->configure(species, std::nullopt, std::nullopt, 36, false);
    titleLabel_->setText(species.title());
    setAccessibleName(species.title());
    // The fill and outline depend on the fields set above, which do not trigger a repaint by
    // themselves.
    update();
}

void PointPetChoiceCard::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // One line, shrinking down to three quarters of the size to fit.
    const int available = width() - 8;
    // Starts from 11 px each time, so a card that grows gets its full size back.
    QFont font = FormStyle::font(11, QFont::DemiBold);
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(titleLabel_->text()) > available) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    titleLabel_->setFont(font);
    titleLabel_->setFixedWidth(std::max(available, 0));
}

// A card picks on Enter as on Space: the picker has no main button of its own.
void PointPetChoiceCard::keyPressEvent(QKeyEvent* event)
{
    // Holding the key clicks once: auto-repeated presses go to the base class instead.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PointPetChoiceCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves room for the outer half of the 2-px outline.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(card, 10, 10);
    painter.fillPath(path, marked_ ? species_.fillTop() : AppTheme::Colors::card().color());
    // The selected outline takes precedence, so a focused selected card shows no separate focus
    // outline.
    if (marked_) {
        painter.strokePath(path, QPen(species_.accent(), 2));
    } else if (hasFocus()) {
        painter.strokePath(path, QPen(AppTheme::Colors::primary().color(), 1));
    }
}
