#pragma once

#include <QAbstractButton>

// The round 52-px floating button of the list screens (filter, sort, dictation).
// Like a bar button, a click on it leaves the keys where they are; Tab reaches
// it, and Space or Enter presses it.
class FloatingCircleButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { Filter, Sort, Mic };

    explicit FloatingCircleButton(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    bool showsActiveState() const { return showsActiveState_; }
    void setShowsActiveState(bool active);
    // Listening wins over the active state: green, white symbol, no border.
    bool isListening() const { return isListening_; }
    void setListening(bool listening);

    static QString symbolName(Kind kind);
    static QString accessibleLabel(Kind kind);

    QSize sizeHint() const override { return QSize(52, 52); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    bool showsActiveState_ = false;
    bool isListening_ = false;
};
