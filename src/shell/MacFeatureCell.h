#pragma once

#include "shell/HomeFeature.h"

#include <QWidget>

class QLabel;

// One tile of the workbench's feature grid: a coloured icon square and the title.
class MacFeatureCell : public QWidget {
    Q_OBJECT
public:
    explicit MacFeatureCell(QWidget* parent = nullptr);

    void bind(const HomeFeature& feature);
    const HomeFeature& feature() const { return feature_; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    HomeFeature feature_;
    QWidget* iconWrap_ = nullptr;
    QLabel* iconView_ = nullptr;
    QLabel* titleLabel_ = nullptr;
};
