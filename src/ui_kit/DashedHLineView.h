#pragma once

#include <QWidget>

// A dashed horizontal divider 8 px high: 5 px drawn, 4 px open, in the
// separator colour of the current interface style. Clicks pass through it.
class DashedHLineView : public QWidget {
    Q_OBJECT
public:
    explicit DashedHLineView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
