#pragma once

#include <functional>

class QListWidget;

// A list whose rows the teacher orders by dragging (home features, periods):
// rows on the background over a separator, moved inside the list only.
// `moved` gets a dropped row's old and new index once the drop landed.
namespace ReorderableList {

void install(QListWidget* list, std::function<void(int from, int to)> moved);

} // namespace ReorderableList
