/*
 * Extends the shared tile with the feature it stands for, a hide button and an endless icon
 * wobble. bind() stores the feature and sets the look, while setEditing() switches button and
 * animation together. hideRequested carries no index; the grid finds out which cell sent it.
 */
#include "shell/HomeFeatureGridCell.h"

#include "ui_kit/SingleClickRemoval.h"
#include "ui_kit/SymbolIcon.h"

#include <QToolButton>
#include <QVariantAnimation>

namespace {
constexpr int hideButtonSide = 24;
constexpr int hideButtonOverhang = 10;
constexpr qreal jiggleRadians = 0.02;
constexpr int jiggleHalfPeriodMs = 140;
} // namespace

HomeFeatureGridCell::HomeFeatureGridCell(QWidget* parent)
    : HomeGridTile(parent)
{
    setObjectName(QStringLiteral("homeFeatureTile"));
    hideButton_ = new QToolButton(this);
    hideButton_->setObjectName(QStringLiteral("hideButton"));
    hideButton_->setAccessibleName(QStringLiteral("隐藏"));
    hideButton_->setToolTip(QStringLiteral("隐藏"));
    hideButton_->setAutoRaise(true);
    hideButton_->setFixedSize(hideButtonSide, hideButtonSide);
    hideButton_->setIconSize(QSize(hideButtonSide, hideButtonSide));
    hideButton_->setIcon(SymbolIcon::tinted(QStringLiteral("minus.circle.fill"), AppTheme::fixed(0x9CA3AF)));
    hideButton_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    hideButton_->setCursor(Qt::PointingHandCursor);
    hideButton_->hide();
    SingleClickRemoval::guard(hideButton_);
    connect(hideButton_, &QToolButton::clicked, this, &HomeFeatureGridCell::hideRequested);

    jiggle_ = new QVariantAnimation(this);
    // One loop lasts 280 ms, 140 ms each way; it starts and ends at the same angle, so repeating
    // shows no jump.
    jiggle_->setDuration(2 * jiggleHalfPeriodMs);
    jiggle_->setKeyValueAt(0, -jiggleRadians);
    jiggle_->setKeyValueAt(0.5, jiggleRadians);
    jiggle_->setKeyValueAt(1, -jiggleRadians);
    jiggle_->setLoopCount(-1);
    connect(jiggle_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setIconAngle(value.toReal()); });
}

void HomeFeatureGridCell::bind(const HomeFeature& feature)
{
    feature_ = feature;
    // The same value fills both fields, so the feature's colours stay the same in either
    // appearance.
    const AdaptiveColor box{feature.bgHex, feature.bgHex};
    const AdaptiveColor tint{feature.fgHex, feature.fgHex};
    setLook(box, feature.symbol, 26, tint, feature.title, AppTheme::Colors::title());
}

void HomeFeatureGridCell::setEditing(bool editing, bool animated)
{
    Q_UNUSED(animated);
    hideButton_->setVisible(editing);
    if (editing) {
        startJiggle();
    } else {
        stopJiggle();
    }
}

bool HomeFeatureGridCell::isJiggling() const
{
    return jiggle_->state() == QAbstractAnimation::Running;
}

void HomeFeatureGridCell::startJiggle()
{
    if (!isJiggling()) {
        jiggle_->start();
    }
}

void HomeFeatureGridCell::stopJiggle()
{
    jiggle_->stop();
    // Stopping leaves the icon at its last angle, so it has to be set upright again.
    setIconAngle(0);
}

// The button's right edge lies 10 px past the icon box. QRect::right() is the last pixel inside,
// hence the + 1: for a box from x = 12 that is 56 px wide, 67 + 1 + 10 - 24 puts the button at x =
// 54.
void HomeFeatureGridCell::resizeEvent(QResizeEvent* event)
{
    HomeGridTile::resizeEvent(event);
    // Over the icon's top right corner; a child cannot reach above its tile.
    hideButton_->move(iconBoxRect().right() + 1 + hideButtonOverhang - hideButtonSide, 0);
    hideButton_->raise();
}
