#include "shell/MineRowButton.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int kRowHeight = 52;

QLabel* makeBadge(const QString& symbol, const QColor& tint, QWidget* parent)
{
    auto* badge = new QLabel(parent);
    badge->setFixedSize(28, 28);
    badge->setAlignment(Qt::AlignCenter);
    QColor fill = tint;
    fill.setAlphaF(0.14f);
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
    return QSize(320, kRowHeight);
}

void MineRowButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(),
                     isDown() ? AppTheme::Colors::inputFill().color() : AppTheme::Colors::card().color());
}
