/*
 * Draws one rounded tile with an icon square and a title, filled from a HomeFeature. The
 * constructor builds the child widgets once, and bind can then be called repeatedly to show
 * another feature in the same cell. Card and border colours are read at each paint, while the
 * title colour is set by the AppTheme::follow callback.
 */
#include "shell/MacFeatureCell.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// The icon square is painted by its parent cell, which knows the feature's colour.
class IconWrap : public QWidget {
public:
    using QWidget::QWidget;
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 7, 7);
        painter.fillPath(path, color);
    }
};

} // namespace

MacFeatureCell::MacFeatureCell(QWidget* parent)
    : ClickableCell(parent)
{
    setObjectName(QStringLiteral("featureTile"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* wrap = new IconWrap(this);
    iconWrap_ = wrap;
    iconWrap_->setFixedSize(28, 28);
    iconView_ = new QLabel(iconWrap_);
    // The 14 px icon sits centred in the 28 px square: 7 + 14 + 7.
    iconView_->setGeometry(7, 7, 14, 14);
    iconView_->setScaledContents(true);

    titleLabel_ = new QLabel(this);
    titleLabel_->setObjectName(QStringLiteral("featureTileTitle"));
    QFont font;
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    titleLabel_->setFont(font);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(10);
    layout->addWidget(iconWrap_, 0, Qt::AlignVCenter);
    layout->addWidget(titleLabel_, 1, Qt::AlignVCenter);

    AppTheme::follow(this, [this] {
        QPalette palette = titleLabel_->palette();
        palette.setColor(QPalette::WindowText, AppTheme::Colors::title().color());
        titleLabel_->setPalette(palette);
    });
}

void MacFeatureCell::bind(const HomeFeature& feature)
{
    feature_ = feature;
    // The cast holds because the constructor stores an IconWrap in iconWrap_ and nothing replaces
    // it.
    static_cast<IconWrap*>(iconWrap_)->color = AppTheme::fixed(feature.bgHex);
    const qreal ratio = devicePixelRatioF();
    iconView_->setPixmap(SymbolIcon::pixmap(feature.symbol, 14, AppTheme::fixed(feature.fgHex), ratio));
    titleLabel_->setText(feature.title);
    // Setting the square's colour repaints nothing by itself; updating the cell also repaints the
    // children inside it.
    update();
}

void MacFeatureCell::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the border inside the
    // widget. In a cell 100 px wide the path runs from 0.5 to 99.5 and the line fills the first
    // and last pixel columns.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(path, AppTheme::Colors::card().color());
    painter.setPen(QPen(AppTheme::Colors::separator().color(), 1));
    painter.drawPath(path);
}
