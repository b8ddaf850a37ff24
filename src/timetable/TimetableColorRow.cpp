/*
 * Shows a colour palette as a row of chips and holds the chosen colour. A chip's tag is its
 * position in the palette: the constructor turns the given colour into a tag, and a selection
 * turns the tag back into a colour before onPick runs.
 */
#include "timetable/TimetableColorRow.h"

#include <QAbstractButton>

namespace {

ChipRowStyle colorChipStyle()
{
    return {.look = ChipRowStyle::Look::Tinted,
            .fillAlpha = 0.18,
            .fontPixelSize = 13,
            .horizontalPadding = 10,
            .edgeInset = 0};
}

QList<ChipItem> chipItems(const QList<TimetableColorChoice>& palette)
{
    QList<ChipItem> items;
    for (qsizetype tag = 0; tag < palette.size(); ++tag) {
        const quint32 rgb = palette.at(tag).rgb;
        items.append({palette.at(tag).title, QStringLiteral("color%1").arg(tag),
                      rgb == 0 ? std::nullopt : std::optional<AdaptiveColor>(AdaptiveColor{rgb, rgb})});
    }
    return items;
}

int tagOf(const QList<TimetableColorChoice>& palette, quint32 rgb)
{
    // The first match wins. A colour that is not in the palette gives -1, while selected_ keeps
    // its value until a chip is picked.
    for (qsizetype tag = 0; tag < palette.size(); ++tag) {
        if (palette.at(tag).rgb == rgb) {
            return int(tag);
        }
    }
    return -1;
}

} // namespace

TimetableColorRow::TimetableColorRow(const QList<TimetableColorChoice>& palette, quint32 selected,
                                     QWidget* parent)
    : ChipRow(colorChipStyle(), parent)
    , palette_(palette)
    , selected_(selected)
{
    setObjectName(QStringLiteral("colorRow"));
    setItems(chipItems(palette_), tagOf(palette_, selected_));
    // Connected after setItems(), so setting the initial chip cannot reach onPick.
    connect(this, &ChipRow::selectionChanged, this, [this](int tag) {
        selected_ = palette_.at(tag).rgb;
        if (onPick) {
            onPick();
        }
    });
}

void TimetableColorRow::colorTap(int tag)
{
    if (QAbstractButton* button = chip(tag)) {
        // Clicking the button itself sends the tap through the same signals as a user's click.
        button->click();
    }
}
