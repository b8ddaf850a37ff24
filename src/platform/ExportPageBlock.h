#pragma once

#include <QString>

// One block of an exported text page: drawn in its kind's style, wrapped to the
// text width, never split except where it is taller than a page.
struct ExportPageBlock {
    enum class Kind { Title, Meta, Heading, Line };

    Kind kind = Kind::Line;
    QString text;
};
