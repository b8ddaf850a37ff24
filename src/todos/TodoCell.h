#pragma once

#include "ui_kit/ListCellDelegate.h"

struct TeacherTodo;

// Paints one row of the to-do list (no widget per row: the done filter holds
// thousands): the kind badge, the title, the meta line and the urgent dot.
class TodoCell : public ListCellDelegate {
public:
    explicit TodoCell(QObject* parent = nullptr);

    // "  备课  ": the kind title with room around it.
    static QString badgeText(const TeacherTodo& todo);
    // Every row has this height, so the list lays thousands of rows out at once.
    static int rowHeight();
};
