/*
 * Puts the list and the note into the same grid cell of a new layout that `host` owns.
 */
#include "ui_kit/EmptyNoteOverlay.h"

#include <QGridLayout>
#include <QWidget>

namespace EmptyNoteOverlay {

void lay(QWidget* host, QWidget* list, QWidget* note, Qt::Alignment noteAlignment)
{
    auto* layout = new QGridLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list, 0, 0);
    layout->addWidget(note, 0, 0, noteAlignment);
}

} // namespace EmptyNoteOverlay
