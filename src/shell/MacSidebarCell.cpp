/*
 * Draws one row of the sidebar or of the compact menu, which share this cell and differ in how
 * they are bound. bind() stores the destination and selection and sets text, font and icon;
 * paintEvent() then draws the pill behind the labels from selected_. bindMenu() builds on bind()
 * and replaces the pill with a checkmark. Title and icon colours are fixed at binding, while the
 * pill's colour is read at each paint.
 */
#include "shell/MacSidebarCell.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int rowHeight = 38;
constexpr int pillInsetX = 10;
constexpr int pillInsetY = 2;

} // namespace

MacSidebarCell::MacSidebarCell(QWidget* parent)
    : ClickableCell(parent)
{
    setObjectName(QStringLiteral("sidebarRow"));
    setFixedHeight(rowHeight);
    setCursor(Qt::PointingHandCursor);
    iconView_ = new QLabel(this);
    iconView_->setFixedSize(17, 17);
    iconView_->setAlignment(Qt::AlignCenter);
    titleLabel_ = new QLabel(this);
    titleLabel_->setObjectName(QStringLiteral("sidebarRowTitle"));
    checkmark_ = new QLabel(this);
    checkmark_->setObjectName(QStringLiteral("sidebarRowCheckmark"));
    checkmark_->setFixedSize(16, 16);
    checkmark_->hide();

    auto* layout = new QHBoxLayout(this);
    // Left and right margins count from the pill's edge: 10 + 10 puts the icon 20 pixels from the
    // row's edge.
    layout->setContentsMargins(pillInsetX + 10, pillInsetY, pillInsetX + 8, pillInsetY);
    layout->setSpacing(8);
    layout->addWidget(iconView_, 0, Qt::AlignVCenter);
    layout->addWidget(titleLabel_, 1, Qt::AlignVCenter);
    layout->addWidget(checkmark_, 0, Qt::AlignVCenter);
}

QString MacSidebarCell::title() const
{
    return titleLabel_->text();
}

bool MacSidebarCell::isChecked() const
{
    // isHidden() reports the label's own flag, so the answer holds even while the row itself is
    // not on screen; isVisible() would then be false.
    return !checkmark_->isHidden();
}

void MacSidebarCell::applyIcon(const QString& symbol, const QColor& color)
{
    iconView_->setPixmap(SymbolIcon::pixmap(symbol, 15, color, devicePixelRatioF()));
}

void MacSidebarCell::bind(const MacSidebarItem& item, bool selected)
{
    destination_ = item.destination;
    selected_ = selected;
    titleLabel_->setText(item.title);
    QFont font;
    font.setPixelSize(15);
    font.setWeight(selected ? QFont::DemiBold : QFont::Normal);
    titleLabel_->setFont(font);
    QPalette palette = titleLabel_->palette();
    palette.setColor(QPalette::WindowText, AppTheme::Colors::title().color());
    titleLabel_->setPalette(palette);
    applyIcon(item.symbol, selected ? AppTheme::Colors::primary().color() : AppTheme::Colors::label().color());
    // Clears what an earlier bindMenu() may have left.
    checkmark_->hide();
    // The pill is painted, not a widget, so a change of selected_ needs a repaint.
    update();
}

void MacSidebarCell::bindMenu(const MacSidebarItem& item, bool checked)
{
    // Must come first: it sets the plain icon colour and hides the checkmark, both of which are
    // replaced below. Passing false keeps the pill away.
    bind(item, false);
    applyIcon(item.symbol, item.tint);
    checkmark_->setPixmap(
        SymbolIcon::pixmap(QStringLiteral("checkmark"), 14, AppTheme::Colors::primary().color(), devicePixelRatioF()));
    checkmark_->setVisible(checked);
}

void MacSidebarCell::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!selected_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    // In a row 38 high the pill is 34 high, with 2 pixels free above and below.
    pill.addRoundedRect(QRectF(rect()).adjusted(pillInsetX, pillInsetY, -pillInsetX, -pillInsetY), 7, 7);
    painter.fillPath(pill, AppTheme::Colors::sidebarSelected().color());
}
