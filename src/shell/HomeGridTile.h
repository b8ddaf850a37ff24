#pragma once

#include "ui_kit/AppTheme.h"

#include <QPixmap>
#include <QWidget>

class ElidedLabel;

// What the phone home's tiles share: a 56-px rounded icon square at the top
// centre with a symbol in it, and a one-line title 10 px below it. The square
// can be turned a little (the edit mode's jiggle).
class HomeGridTile : public QWidget {
    Q_OBJECT
public:
    explicit HomeGridTile(QWidget* parent = nullptr);

    QString titleText() const;
    // The icon square within the tile.
    QRect iconBoxRect() const;
    qreal iconAngle() const { return angle_; }

protected:
    void setLook(const AdaptiveColor& boxColor, const QString& symbol, int symbolSize,
                 const AdaptiveColor& tint, const QString& title, const AdaptiveColor& titleColor);
    void setIconAngle(qreal radians);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshSymbol();

    AdaptiveColor boxColor_;
    AdaptiveColor tint_;
    AdaptiveColor titleColor_;
    QString symbol_;
    int symbolSize_ = 26;
    QPixmap symbolPixmap_;
    qreal angle_ = 0;
    ElidedLabel* titleLabel_ = nullptr;
};
