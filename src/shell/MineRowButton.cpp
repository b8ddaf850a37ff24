/*
 * Composes a row from a badge, a title and a chevron that let the mouse through to the button
 * beneath them. The button itself paints nothing but the pressed background, whose corners depend
 * on the edges last passed to setRoundedEdges(); the group that holds the rows has to set them.
 */
#include "shell/MineRowButton.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kRowHeight = 52;

QLabel* makeBadge(const QString& symbol, const QColor& tint, QWidget* parent)
{
    auto* badge = new QLabel(parent);
    badge->setFixedSize(28, 28);
    badge->setAlignment(Qt::AlignCenter);
    QColor fill = tint;
    fill.setAlphaF(0.14f);
    // The fill is written with its alpha (HexArgb), as the plain colour name would drop it and
    // give a solid badge.
    badge->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 8px;").arg(fill.name(QColor::HexArgb)));
    badge->setPixmap(SymbolIcon::pixmap(symbol, 15, tint, parent->devicePixelRatioF()));
    return badge;
}

} // namespace

MineRowButton::MineRowButton(const QString& title, const QString& symbol, const QColor& tint,
                             bool destructive, QWidget* parent)
    : QAbstractButton(parent)
{
    // The title label shows the text; paintEvent() does not draw the button's own.
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kRowHeight);

    QLabel* badge = makeBadge(symbol, tint, this);
    QLabel* titleLabel = FormStyle::label(
        title, 17, QFont::Normal, destructive ? AppTheme::Colors::danger() : AppTheme::Colors::title(),
        QStringLiteral("mineRowTitle"), this);
    auto* chevron = new QLabel(this);
    chevron->setFixedWidth(12);
    chevron->setAlignment(Qt::AlignCenter);
    AppTheme::follow(chevron, [chevron] {
        chevron->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), 12,
                                              AppTheme::Colors::placeholder(), chevron->devicePixelRatioF()));
    });
    for (QWidget* child :
         {static_cast<QWidget*>(badge), static_cast<QWidget*>(titleLabel), static_cast<QWidget*>(chevron)}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 0, 14, 0);
    layout->setSpacing(12);
    layout->addWidget(badge);
    layout->addWidget(titleLabel, 1);
    layout->addSpacing(8);
    layout->addWidget(chevron);
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
    AppTheme::follow(this, [] {});
}

QSize MineRowButton::sizeHint() const
{
    // Replaces the size the layout would suggest, so a long title does not widen the row's
    // preferred width.
    return QSize(320, kRowHeight);
}

void MineRowButton::setRoundedEdges(Qt::Edges edges)
{
    // Without a call no edge is set and the pressed row is a plain rectangle, as suits one in the
    // middle of a group.
    roundedEdges_ = edges;
    update();
}

void MineRowButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // At rest the group's card shows through; only the press is drawn, and it
    // keeps to the group's rounded corners.
    if (!isDown()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    QPainterPath shape;
    // The shapes added below overlap the rounded one; winding fill joins them, where the default
    // odd-even rule would leave the overlaps unpainted.
    shape.setFillRule(Qt::WindingFill);
    shape.addRoundedRect(bounds, groupCornerRadius, groupCornerRadius);
    // An edge that is not rounded is squared by covering its half of the row. In a first row, 52
    // high with only the top edge set, the rectangle from y = 26 to 52 fills the lower corners and
    // the upper ones stay round. Half the height must not be less than the radius, here 26 against
    // 20, to cover a corner fully.
    if (!(roundedEdges_ & Qt::TopEdge)) {
        shape.addRect(bounds.adjusted(0, 0, 0, -bounds.height() / 2));
    }
    if (!(roundedEdges_ & Qt::BottomEdge)) {
        shape.addRect(bounds.adjusted(0, bounds.height() / 2, 0, 0));
    }
    painter.fillPath(shape, AppTheme::Colors::inputFill().color());
}
