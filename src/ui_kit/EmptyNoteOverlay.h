#pragma once

#include <Qt>

class QWidget;

// A list with its empty note laid over it: `host` gets a margin-less layout
// holding `list`, with `note` on top of it in the same place (aligned by
// `noteAlignment`, else filling it). The note is shown and hidden by its screen.
namespace EmptyNoteOverlay {

void lay(QWidget* host, QWidget* list, QWidget* note, Qt::Alignment noteAlignment = {});

} // namespace EmptyNoteOverlay
