#pragma once

#include "ui_kit/AppLayout.h"

class QScrollArea;
class QString;
class QVBoxLayout;
class QWidget;

// The frame of a form or settings screen: the whole screen one vertically
// scrolling column that keeps a readable width, 16 px from the window's sides.
struct FormColumn {
    QScrollArea* scroll = nullptr;
    // The column's rows: no margins, 16 px apart.
    QVBoxLayout* rows = nullptr;

    // Fills `screen`, which has no layout yet; the scroll area is named
    // `scrollName` unless that is empty.
    static FormColumn fill(QWidget* screen, const QString& scrollName,
                           int maxWidth = AppLayout::kReadableMaxWidth);
};
