/*
 * Writes the snapshot and reads and writes the preferences in the app-group settings. Normalising
 * happens on both load and save, so stored lists from an older catalogue gain the missing modules.
 */
#include "widget_shared/OstrelWidgetStore.h"

#include "platform/UserDefaults.h"

namespace {

const QString kSnapshotKey = QStringLiteral("ostrel.widget.snapshot");
const QString kPrefsKey = QStringLiteral("ostrel.widget.prefs");

} // namespace

namespace OstrelWidgetStore {

void saveSnapshot(const OstrelWidgetSnapshot& snapshot)
{
    UserDefaults::appGroup().setValue(kSnapshotKey, snapshot.toJson());
}

OstrelWidgetPrefs loadPrefs()
{
    const QVariant stored = UserDefaults::appGroup().value(kPrefsKey);
    // Nothing stored and unreadable JSON both end as nullopt, and so as the defaults.
    std::optional<OstrelWidgetPrefs> prefs =
        stored.isValid() ? OstrelWidgetPrefs::fromJson(stored.toByteArray()) : std::nullopt;
    OstrelWidgetPrefs result = prefs.value_or(OstrelWidgetPrefs::defaults());
    result.normalize();
    return result;
}

void savePrefs(const OstrelWidgetPrefs& prefs)
{
    OstrelWidgetPrefs copy = prefs;
    copy.normalize();
    UserDefaults::appGroup().setValue(kPrefsKey, copy.toJson());
}

} // namespace OstrelWidgetStore
