#pragma once

#include "widget_shared/OstrelWidgetPrefs.h"
#include "widget_shared/OstrelWidgetSnapshot.h"

// The two documents shared with the widget extension, kept as compact JSON
// bytes in the app-group suite under "ostrel.widget.snapshot" and
// "ostrel.widget.prefs". Nothing here reports an error.
namespace OstrelWidgetStore {

void saveSnapshot(const OstrelWidgetSnapshot& snapshot);
// The stored preferences normalised, or the defaults when none can be read.
OstrelWidgetPrefs loadPrefs();
// Stores a normalised copy; the caller's value stays as it is.
void savePrefs(const OstrelWidgetPrefs& prefs);

} // namespace OstrelWidgetStore
