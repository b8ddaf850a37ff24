#pragma once

#include <QString>

// Where the list's floating microphone sits: on the left or right edge, at a
// height given as a ratio of its vertical travel (0 top, 1 bottom), kept as
// "side,ratio" under "kivora.todo.voiceFab".
struct TodoVoiceFabPlace {
    static inline const QString storageKey = QStringLiteral("kivora.todo.voiceFab");
    static constexpr int buttonSize = 52;
    static constexpr int sideInset = 16;
    static constexpr int bottomInset = 20;
    static constexpr int topInset = 12;

    bool left = false;
    double ratio = 0.92;

    // The stored place; "right,0.92" when nothing readable is stored.
    static TodoVoiceFabPlace stored();
    static TodoVoiceFabPlace parse(const QString& text);
    // "left,0.5", the ratio in its shortest form that reads back the same (1 is "1.0").
    QString text() const;
    void store() const;

    // The distance of the button's bottom above the area's bottom for a ratio,
    // in an area `height` high.
    static double bottomGap(double ratio, double height);
    // The ratio of a bottom gap, within 0…1.
    static double ratioForGap(double gap, double height);
};
