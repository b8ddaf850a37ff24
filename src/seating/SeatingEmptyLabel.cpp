/*
 * Builds a word-wrapped, centred label with a margin of 32 at the left and right.
 */
#include "seating/SeatingEmptyLabel.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QLabel>

namespace SeatingEmptyLabel {

QLabel* make(const QString& text, QWidget* host)
{
    QLabel* label = FormStyle::label(text, 16, QFont::Normal, AppTheme::Colors::subtitle(),
                                     QStringLiteral("seatingEmptyLabel"), host);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(32, 0, 32, 0);
    // Mouse events pass through to the widget beneath the note.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace SeatingEmptyLabel
