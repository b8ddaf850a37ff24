#pragma once

#include "ui_kit/AppLayout.h"

class QScrollArea;
class QString;
class QVBoxLayout;
class QWidget;

// The frame of a form, settings or home screen: the whole screen one
// vertically scrolling column that keeps a readable width, `inset` px (16
// unless told) from the window's sides.
struct FormColumn {
    QScrollArea* scroll = nullptr;
    // The column's rows: no margins, `spacing` px (16 unless told) apart.
    QVBoxLayout* rows = nullptr;
    // The widget the rows are laid out in.
    QWidget* content = nullptr;

    // Fills `screen`, which has no layout yet; the scroll area is named
    // `scrollName` unless that is empty.
    static FormColumn fill(QWidget* screen, const QString& scrollName, int maxWidth = AppLayout::kReadableMaxWidth,
                           int inset = 16, int spacing = 16);
};
