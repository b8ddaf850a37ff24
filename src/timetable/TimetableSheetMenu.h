#pragma once

#include "timetable/TimetableWeekFilter.h"

#include <functional>

class QWidget;
class ViewController;

// The timetable screen's "表格" menu: the import template, an import that
// replaces or adds to the board's lessons, and the export of the grid.
namespace TimetableSheetMenu {

// `anchor` is the bar button the menu points at; `reload` runs after an import
// returns, before its summary shows.
void present(ViewController* screen, QWidget* anchor, TimetableWeekFilter filter,
             std::function<void()> reload);

} // namespace TimetableSheetMenu
