/*
 * Checks how the widget preferences are read from and written to the app group's settings. Tests
 * either put raw JSON under the key and load it through the store, or save through the store and
 * look at what was written. In both directions the module list is brought to full length against
 * the catalogue.
 */
#include "KivoraTest.h"
#include "platform/UserDefaults.h"
#include "widget_shared/OstrelWidgetModuleDef.h"
#include "widget_shared/OstrelWidgetStore.h"

#include <gtest/gtest.h>

namespace {

class OstrelWidgetStoreTest : public KivoraTest {
protected:
    // Writes past the store, so a test can place values that savePrefs() would not produce.
    static void storePrefs(const QByteArray& json) { UserDefaults::appGroup().setValue("ostrel.widget.prefs", json); }

    static QStringList ids(const OstrelWidgetPrefs& prefs, bool visibleOnly = false)
    {
        QStringList result;
        for (const OstrelWidgetModulePref& module : prefs.modules) {
            if (!visibleOnly || module.visible) {
                result.append(module.id);
            }
        }
        return result;
    }
};

TEST_F(OstrelWidgetStoreTest, MissingOrUnreadablePrefsReadAsTheDefaults)
{
    const OstrelWidgetPrefs defaults = OstrelWidgetStore::loadPrefs();
    EXPECT_EQ(defaults.mode, OstrelWidgetMode::Overview);
    EXPECT_EQ(defaults.layout, OstrelWidgetLayout::List);
    EXPECT_EQ(ids(defaults, true), QStringList({"todo", "homework", "countdown", "duty", "points"}));
    EXPECT_EQ(defaults.modules.size(), OstrelWidgetModuleDef::catalog().size());

    // An unknown mode does not fail the load but gives the defaults. Below, the mode is known and
    // only the layout is missing, which reads as List.
    storePrefs(R"({"mode":"party","modules":[]})");
    EXPECT_EQ(OstrelWidgetStore::loadPrefs(), defaults);
    storePrefs(R"({"mode":"todo","modules":[]})");
    EXPECT_EQ(OstrelWidgetStore::loadPrefs().layout, OstrelWidgetLayout::List);
}

TEST_F(OstrelWidgetStoreTest, NormalisingKeepsFirstEntriesAndForeignIdsThenAppendsTheRestHidden)
{
    storePrefs(R"({"mode":"overview","layout":"cards","modules":[{"id":"students","visible":true},)"
               R"({"id":"future","visible":true},{"id":"todo","visible":false},{"id":"students","visible":false}]})");
    const OstrelWidgetPrefs prefs = OstrelWidgetStore::loadPrefs();
    EXPECT_EQ(prefs.layout, OstrelWidgetLayout::Cards);
    // The second "students" entry is dropped and the first one's visible flag counts. "future"
    // stays in its place although the catalogue lacks it, and the remaining catalogue modules
    // follow, hidden.
    QStringList expected{"students", "future", "todo"};
    for (const OstrelWidgetModuleDef& module : OstrelWidgetModuleDef::catalog()) {
        if (!expected.contains(module.id)) {
            expected.append(module.id);
        }
    }
    EXPECT_EQ(ids(prefs), expected);
    EXPECT_EQ(ids(prefs, true), QStringList({"students", "future"}));
}

TEST_F(OstrelWidgetStoreTest, SavingAShortListStoresTheWholeOneAndLeavesTheCallersAlone)
{
    OstrelWidgetPrefs mine;
    mine.modules = {{"points", true}};
    OstrelWidgetStore::savePrefs(mine);
    EXPECT_EQ(mine.modules.size(), 1);
    // Parsed straight from the settings, because loadPrefs() fills up a short list itself and
    // could not show what was really stored.
    const std::optional<OstrelWidgetPrefs> stored =
        OstrelWidgetPrefs::fromJson(UserDefaults::appGroup().value("ostrel.widget.prefs").toByteArray());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->modules.size(), OstrelWidgetModuleDef::catalog().size());
    EXPECT_EQ(stored->modules.first(), (OstrelWidgetModulePref{"points", true}));
    EXPECT_FALSE(UserDefaults::standard().value("ostrel.widget.prefs").isValid());
}

} // namespace
