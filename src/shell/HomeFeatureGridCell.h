#pragma once

#include "shell/HomeFeature.h"
#include "shell/HomeGridTile.h"

class QToolButton;
class QVariantAnimation;

// A feature tile of the phone home: the feature's colours, symbol and title;
// in edit mode a "隐藏" button over the icon's top right corner and an icon
// that jiggles.
class HomeFeatureGridCell : public HomeGridTile {
    Q_OBJECT
public:
    explicit HomeFeatureGridCell(QWidget* parent = nullptr);

    void bind(const HomeFeature& feature);
    const HomeFeature& feature() const { return feature_; }

    void setEditing(bool editing, bool animated);
    bool isJiggling() const;
    QToolButton* hideButton() const { return hideButton_; }

Q_SIGNALS:
    void hideRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void startJiggle();
    void stopJiggle();

    HomeFeature feature_;
    QToolButton* hideButton_ = nullptr;
    QVariantAnimation* jiggle_ = nullptr;
};
