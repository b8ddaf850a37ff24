#pragma once

#include "timetable/TimetableColorChoice.h"
#include "ui_kit/ChipRow.h"

#include <QList>
#include <functional>

// The colour chips of the period and lesson editors: the kit's chip row, so
// the row is one Tab stop with the arrow keys inside it. The first choice (0)
// is "no colour of its own".
class TimetableColorRow : public ChipRow {
    Q_OBJECT
    // What a form holds in it (FormInputs).
    Q_PROPERTY(quint32 selected READ selected USER true)
public:
    TimetableColorRow(const QList<TimetableColorChoice>& palette, quint32 selected,
                      QWidget* parent = nullptr);

    // The held colour; one outside the palette (no chip chosen) is kept as it is.
    quint32 selected() const { return selected_; }
    // Runs after the teacher picks a chip.
    std::function<void()> onPick;

    // The chip of palette entry `tag`; a tag outside the palette is ignored.
    void colorTap(int tag);

private:
    QList<TimetableColorChoice> palette_;
    quint32 selected_ = 0;
};
