#pragma once

#include "ui_kit/ClickableCell.h"
#include "shell/HomeFeature.h"

class QLabel;

// One tile of the workbench's feature grid: a coloured icon square and the
// title. A click, or Enter or Space once Tab reached it, opens the feature.
class MacFeatureCell : public ClickableCell {
    Q_OBJECT
public:
    explicit MacFeatureCell(QWidget* parent = nullptr);

    void bind(const HomeFeature& feature);
    const HomeFeature& feature() const { return feature_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HomeFeature feature_;
    QWidget* iconWrap_ = nullptr;
    QLabel* iconView_ = nullptr;
    QLabel* titleLabel_ = nullptr;
};
