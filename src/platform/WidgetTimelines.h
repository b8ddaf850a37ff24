#pragma once

// Stands in for asking the desktop to redraw the application's widgets. This
// desktop has no widget host, so a reload only counts itself; the saved
// snapshot is what a host would read.
namespace WidgetTimelines {

void reloadAll();
int reloadCount();

} // namespace WidgetTimelines
