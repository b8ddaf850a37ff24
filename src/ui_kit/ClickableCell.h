#pragma once

#include <QWidget>

class QKeyEvent;

// A cell (a sidebar row, a feature tile, a list row) that emits clicked()
// when the left button is released over it, or, once it has the focus, on
// Enter or Space. Whether and how it takes the focus is its owner's choice.
class ClickableCell : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Enter, Return or Space without a modifier: the keys that press a focused cell.
    static bool isPressKey(const QKeyEvent* event);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
