#pragma once

class QAbstractButton;

// The look shared by the floating buttons: card background with a separator
// border, a 1.5-px primary border while active, green without border while
// listening. Drawn by paint() from the button's state.
namespace FloatingButtonChrome {

struct State {
    bool showsActiveState = false;
    bool isListening = false;
    int cornerRadius = 0;
};

void paint(QAbstractButton* button, const State& state);

} // namespace FloatingButtonChrome
