#pragma once

#include <QPushButton>

// The primary button: white 16-px semibold title on the primary gradient,
// corners of 14 px. The gradient follows the interface style.
class GradientButton : public QPushButton {
    Q_OBJECT
public:
    explicit GradientButton(const QString& text = QString(), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
