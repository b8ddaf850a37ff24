/*
 * Derives the selected-row colour from the card colour and writes it into a view's palette, in a
 * callback handed to AppTheme::follow that reads the theme's colours afresh each time it runs.
 */
#include "ui_kit/RowSelectionLook.h"

#include "ui_kit/AppTheme.h"

#include <QAbstractItemView>
#include <QPalette>

namespace RowSelectionLook {

QColor background()
{
    // darker(108) divides the colour's brightness by 1.08, so a white card (255) gives about 236.
    return AppTheme::Colors::card().color().darker(108);
}

void apply(QAbstractItemView* view)
{
    AppTheme::follow(view, [view] {
        QPalette palette = view->palette();
        // The Disabled group keeps its own highlight colours.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Highlight, background());
            palette.setColor(group, QPalette::HighlightedText, AppTheme::Colors::title().color());
        }
        view->setPalette(palette);
    });
}

} // namespace RowSelectionLook
