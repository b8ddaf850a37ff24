#pragma once

#include "timetable/TimetableColorChoice.h"

#include <QList>
#include <QWidget>
#include <functional>

class QPushButton;

// The colour chips of the period and lesson editors, in a row that scrolls
// sideways. The first choice (0) is "no colour of its own".
class TimetableColorRow : public QWidget {
    Q_OBJECT
    // What a form holds in it (FormInputs).
    Q_PROPERTY(quint32 selected READ selected USER true)
public:
    TimetableColorRow(const QList<TimetableColorChoice>& palette, quint32 selected,
                      QWidget* parent = nullptr);

    quint32 selected() const { return selected_; }
    // Runs after the teacher picks a chip.
    std::function<void()> onPick;

    QList<QPushButton*> chips() const { return chips_; }
    // The chip of palette entry `tag`; a tag outside the palette is ignored.
    void colorTap(int tag);

private:
    void restyle();

    QList<TimetableColorChoice> palette_;
    QList<QPushButton*> chips_;
    quint32 selected_ = 0;
};
