#pragma once

#include <QWidget>
#include <functional>

class ToggleSwitch;

// A row with a title, an explanation and an on/off switch at its trailing
// edge. onChange runs when the teacher flips the switch, never on setOn().
class LabeledSwitchRow : public QWidget {
    Q_OBJECT
public:
    LabeledSwitchRow(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    std::function<void()> onChange;

    bool isOn() const;
    void setOn(bool on);

    ToggleSwitch* toggle() const { return toggle_; }

private:
    ToggleSwitch* toggle_ = nullptr;
};
