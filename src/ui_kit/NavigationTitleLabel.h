#pragma once

#include "ui_kit/ElidedLabel.h"

// The title of a navigation bar, ending in "…" when it does not fit. When the
// screen on top gives its title an action, the title is a button: a click, or
// Enter or Space while it has the focus, emits clicked().
class NavigationTitleLabel : public ElidedLabel {
    Q_OBJECT
public:
    explicit NavigationTitleLabel(QWidget* parent = nullptr);

    bool isClickable() const { return clickable_; }
    void setClickable(bool clickable);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool clickable_ = false;
};
