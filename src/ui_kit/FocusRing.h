#pragma once

#include <QFocusFrame>

// One ring in the theme colour around the control that has the keyboard
// focus: always around a text field being typed in, and around any other
// control once the focus came from the keyboard (Tab, a shortcut, the arrow
// keys of a list); a click with the mouse puts it away. A control may ask for
// rounder corners with the property "focusRingRadius" (px), and a row as wide
// as its list for the ring on its own edge with "focusRingInside".
class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    static constexpr int outset = 2;

    // Watches the focus of the whole application; once is enough.
    static void install();
    // The ring on screen now, if any.
    static FocusRing* current();
    // `widget` was given the keys back as something over it closed (an alert,
    // a popover, a menu): the ring shows around it whether she closed that
    // with a key or a click, for as long as the keys stay there and until
    // she clicks again. She sees where her next key goes.
    static void showAround(QWidget* widget);

    // The rectangle the ring's line runs along, in the ring's coordinates.
    QRectF strokeRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit FocusRing(QWidget* parent = nullptr);
};
