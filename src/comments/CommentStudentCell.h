#pragma once

#include "ui_kit/ListCellDelegate.h"

// How a student of the comment list is painted: a round avatar with the
// name's first character, the name, the number with the latest comment's kind
// and origin, and the comment's first two lines (or a hint when there is
// none), with a disclosure chevron. A row is as high as its preview needs.
class CommentStudentCell : public ListCellDelegate {
public:
    explicit CommentStudentCell(QObject* parent = nullptr);
};
