/*
 * Lays out a card with the symbol and heading on one row and the status below them, and turns a
 * left click or a press key into the same clicked() signal. Text colours are set again through the
 * theme's follow callback, while the symbol is drawn once, in the tint given to the constructor.
 */
#include "shell/MacStatusCardView.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/ClickableCell.h"
#include "ui_kit/ElidedLabel.h"
#include "ui_kit/SymbolIcon.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Styles `label` if one is given, so that an ElidedLabel can share the code, and creates a plain
// QLabel otherwise; `parent` is used only in the second case.
QLabel* makeLabel(const QString& text, int pixelSize, QWidget* parent, QLabel* label = nullptr)
{
    if (!label) {
        label = new QLabel(parent);
    }
    label->setText(text);
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

// Changes the text colour alone and keeps the rest of the label's palette.
void setTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

MacStatusCardView::MacStatusCardView(const QString& title, const QString& subtitle, const QColor& tint,
                                     const QString& symbol, QWidget* parent)
    : SoftCardView(parent)
{
    setObjectName(QStringLiteral("statusCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setProperty("focusRingRadius", 10);
    setMinimumHeight(76);

    auto* icon = new QLabel(this);
    icon->setFixedSize(18, 18);
    icon->setScaledContents(true);
    // Drawn at the device pixel ratio so the 18-pixel symbol stays sharp on scaled screens; scaled
    // contents fit the pixmap to the label.
    icon->setPixmap(SymbolIcon::pixmap(symbol, 18, tint, devicePixelRatioF()));
    QLabel* titleLabel = makeLabel(title, 14, this);
    titleLabel->setObjectName(QStringLiteral("statusCardTitle"));
    auto* subtitleLabel = new ElidedLabel(this);
    subtitleLabel->setMaximumLineCount(2);
    subtitleLabel_ = makeLabel(subtitle, 15, this, subtitleLabel);
    subtitleLabel_->setObjectName(QStringLiteral("statusCardSubtitle"));
    // Room for the two lines a status may take; the cards of a row stay equal.
    // Measured on Chinese text: its fallback font sets taller lines than the UI font.
    const QRect twoLines = subtitleLabel_->fontMetrics().boundingRect(QRect(0, 0, 4096, 4096), Qt::TextWordWrap,
                                                                      QStringLiteral("班级\n班级"));
    // Measured after makeLabel() has set the 15-pixel font, since the height depends on it. A
    // one-line status gets the same height and sits at the top of it.
    subtitleLabel_->setFixedHeight(twoLines.height() + 2);
    subtitleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(12);
    layout->addWidget(icon, 0, 0, Qt::AlignVCenter);
    layout->addWidget(titleLabel, 0, 1, Qt::AlignVCenter);
    layout->addWidget(subtitleLabel_, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // Row 2 is empty and takes the spare height, so in a card stretched beyond its contents the
    // heading and status stay together at the top.
    layout->setRowStretch(2, 1);

    AppTheme::follow(this, [titleLabel, this] {
        setTextColor(titleLabel, AppTheme::Colors::subtitle().color());
        setTextColor(subtitleLabel_, AppTheme::Colors::title().color());
    });
}

QString MacStatusCardView::subtitle() const
{
    return subtitleLabel_->text();
}

void MacStatusCardView::keyPressEvent(QKeyEvent* event)
{
    if (ClickableCell::isPressKey(event)) {
        Q_EMIT clicked();
        // Returning here keeps the key from the base class; the event stays accepted and does not
        // travel on to the parent widget.
        return;
    }
    SoftCardView::keyPressEvent(event);
}

void MacStatusCardView::mouseReleaseEvent(QMouseEvent* event)
{
    // The card gets the release even when the pointer has left it, so the position is checked: on
    // a card 200 wide, letting go at x = 210 cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}
