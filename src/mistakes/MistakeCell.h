#pragma once

#include "ui_kit/ListCellDelegate.h"

// A row of the mistake list: the first photo's thumbnail (or a square in the
// subject's tint), the subject badge, the question (greyed once mastered) and
// the meta line. Thumbnails are decoded when a row is painted, at 140 px, and
// cached, so rows out of view cost nothing.
class MistakeCell : public ListCellDelegate {
public:
    explicit MistakeCell(QObject* parent = nullptr);
};
