#pragma once

#include <QWidget>

// A cell (a sidebar row, a feature tile, a list row) that emits clicked()
// when the left button is released over it.
class ClickableCell : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
