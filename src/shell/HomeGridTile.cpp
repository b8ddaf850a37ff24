/*
 * Paints the icon square itself and leaves the title to a child label. setLook stores the colours
 * and the symbol and renders the symbol into a pixmap, which paintEvent then just places. The
 * pixmap and the label's palette hold resolved colours, so the callback given to AppTheme::follow
 * renews both; the square's colour is resolved at each paint.
 */
#include "shell/HomeGridTile.h"

#include "ui_kit/ElidedLabel.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
constexpr int boxSide = 56;
constexpr int boxTop = 8;
constexpr qreal boxRadius = 16;
constexpr int titleGap = 10;
constexpr int titleInset = 2;
} // namespace

HomeGridTile::HomeGridTile(QWidget* parent)
    : QWidget(parent)
{
    titleLabel_ = new ElidedLabel(this);
    titleLabel_->setObjectName(QStringLiteral("tileTitle"));
    titleLabel_->setFont(FormStyle::font(14, QFont::Medium));
    titleLabel_->setAlignment(Qt::AlignCenter);
    AppTheme::follow(this, [this] {
        refreshSymbol();
        QPalette palette = titleLabel_->palette();
        palette.setColor(QPalette::WindowText, titleColor_.color());
        titleLabel_->setPalette(palette);
    });
}

QString HomeGridTile::titleText() const
{
    return titleLabel_->text();
}

QRect HomeGridTile::iconBoxRect() const
{
    return QRect((width() - boxSide) / 2, boxTop, boxSide, boxSide);
}

void HomeGridTile::setLook(const AdaptiveColor& boxColor, const QString& symbol, int symbolSize,
                           const AdaptiveColor& tint, const QString& title, const AdaptiveColor& titleColor)
{
    boxColor_ = boxColor;
    symbol_ = symbol;
    symbolSize_ = symbolSize;
    tint_ = tint;
    titleColor_ = titleColor;
    titleLabel_->setText(title);
    QPalette palette = titleLabel_->palette();
    palette.setColor(QPalette::WindowText, titleColor_.color());
    titleLabel_->setPalette(palette);
    refreshSymbol();
    update();
}

// Turns the square and its symbol. The title stays level, because the label paints itself.
void HomeGridTile::setIconAngle(qreal radians)
{
    angle_ = radians;
    update();
}

// Size and tint are baked into the pixmap, so setLook has to assign them before it calls this. An
// empty symbol leaves a null pixmap, which paintEvent skips.
void HomeGridTile::refreshSymbol()
{
    symbolPixmap_ = symbol_.isEmpty()
                        ? QPixmap()
                        : SymbolIcon::pixmap(symbol_, symbolSize_, tint_.color(), devicePixelRatioF());
}

void HomeGridTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // 8 + 56 + 10 puts the title at y = 74. Below, qMax keeps the width from going negative in a
    // tile narrower than the two insets.
    const int top = boxTop + boxSide + titleGap;
    titleLabel_->setGeometry(titleInset, top, qMax(0, width() - 2 * titleInset),
                             titleLabel_->sizeHint().height());
}

void HomeGridTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(iconBoxRect());
    // Moves the origin to the centre of the square, turns, and moves back; otherwise the square
    // would swing around the tile's top left corner.
    painter.translate(box.center());
    painter.rotate(qRadiansToDegrees(angle_));
    painter.translate(-box.center());
    QPainterPath path;
    path.addRoundedRect(box, boxRadius, boxRadius);
    painter.fillPath(path, boxColor_.color());
    if (!symbolPixmap_.isNull()) {
        // The target is in logical pixels and the source is the pixmap's full pixel rect, so a
        // pixmap rendered for a dense screen is scaled down to symbolSize_.
        const QRectF icon(box.center().x() - symbolSize_ / 2.0, box.center().y() - symbolSize_ / 2.0,
                          symbolSize_, symbolSize_);
        painter.drawPixmap(icon, symbolPixmap_, QRectF(symbolPixmap_.rect()));
    }
}
