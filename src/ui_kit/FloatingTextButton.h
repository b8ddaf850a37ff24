#pragma once

#include <QAbstractButton>

// The capsule floating button with a title (44 px high).
class FloatingTextButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FloatingTextButton(const QString& title, QWidget* parent = nullptr);

    bool showsActiveState() const { return showsActiveState_; }
    void setShowsActiveState(bool active);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool showsActiveState_ = false;
};
