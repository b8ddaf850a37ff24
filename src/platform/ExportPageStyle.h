#pragma once

#include "platform/ExportPageBlock.h"

#include <QColor>
#include <QFont>

// How a kind of exported text page looks: the text style of each block kind,
// the spacer before headings, the accent bar and the JPEG quality. The page
// geometry is shared by every kind (ExportPagination).
struct ExportPageStyle {
    struct Text {
        int size = 15;
        QFont::Weight weight = QFont::Normal;
        QColor color;
        int spacing = 6;
    };

    Text title;
    Text meta;
    Text heading;
    Text line;
    // The empty line put before every heading but a first line.
    int headingSpacerHeight = 10;
    QColor barColor;
    int jpegQuality = 88;

    // Title 23 bold, meta 13, heading 17 semibold in `accent`, line 15; a
    // spacer of 10; the bar in `accent`; JPEG quality 88.
    static ExportPageStyle standard(const QColor& accent);

    const Text& text(ExportPageBlock::Kind kind) const;
};
