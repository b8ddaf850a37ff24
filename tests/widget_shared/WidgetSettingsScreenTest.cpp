/*
 * Opens the widget settings screen on a navigation stack and works it as a user would, by clicks,
 * moves and a drop. Each choice is saved at once, so the tests read the result back from the store
 * or from a reopened screen, and use the timeline reload count to tell whether anything was
 * republished. Tests not about the hint mark it as seen before they open the screen, or its
 * message box would come up over it.
 */
#include "ScreenTestHelpers.h"
#include "NavigationStackFixture.h"
#include "platform/UserDefaults.h"
#include "platform/WidgetTimelines.h"
#include "ui_kit/NavigationController.h"
#include "widget_shared/OstrelWidgetModuleDef.h"
#include "widget_shared/OstrelWidgetStore.h"
#include "widget_shared/WidgetModuleList.h"
#include "widget_shared/WidgetSettingsViewController.h"
#include "widget_shared/WidgetSnapshotService.h"

#include <QDropEvent>
#include <QMimeData>

class WidgetSettingsScreenTest : public NavigationStackFixture {
protected:
    QSize windowSize() const override { return {1000, 760}; }
    std::optional<QDateTime> fixedNow() const override { return std::nullopt; }
    bool waitsForActive() const override { return false; }

    WidgetSettingsViewController* open() { return NavigationStackFixture::open(new WidgetSettingsViewController); }

    // The events are processed so that the pop has taken effect before the test goes on.
    void close()
    {
        nav->pop();
        QApplication::processEvents();
    }

    static QStringList visibleIds(const OstrelWidgetPrefs& prefs)
    {
        QStringList ids;
        for (const OstrelWidgetModulePref& module : prefs.modules) {
            if (module.visible) {
                ids << module.id;
            }
        }
        return ids;
    }

};

TEST_F(WidgetSettingsScreenTest, TheHintComesOnceEvenWhenTheFirstVisitWasShort)
{
    // A visit shorter than the hint's delay, however slow the machine is.
    nav->push(new WidgetSettingsViewController);
    close();
    // Waits longer than the hint's delay, so a hint still pending from the closed screen would
    // show up here.
    EXPECT_EQ(UiTest::waitForMessageBox(600), nullptr) << "closed within 0.35 s: no hint";
    // The visit counts as seen although no hint was shown, which is why the next open() stays
    // quiet too.
    EXPECT_TRUE(UserDefaults::standard().boolValue(WidgetSettingsViewController::addGuideSeenKey));
    open();
    EXPECT_EQ(UiTest::waitForMessageBox(600), nullptr);

    // Without the key the next visit is a first one again, and this time the screen stays open
    // long enough for the hint.
    UserDefaults::standard().remove(WidgetSettingsViewController::addGuideSeenKey);
    open();
    EXPECT_EQ(ScreenTest::answerAlert().value(0), "先把小组件加到桌面");
}

TEST_F(WidgetSettingsScreenTest, ChoicesSaveAndRepublishAtOnce)
{
    UserDefaults::standard().setValue(WidgetSettingsViewController::addGuideSeenKey, true);
    WidgetSettingsViewController* screen = open();
    const int before = WidgetTimelines::reloadCount();
    QTest::mouseClick(screen->findChild<QAbstractButton*>("widgetMode_overview"), Qt::LeftButton);
    EXPECT_GT(WidgetTimelines::reloadCount(), before) << "the current mode saves and republishes too";
    QTest::mouseClick(screen->findChild<QAbstractButton*>("widgetLayout_focus"), Qt::LeftButton);
    EXPECT_EQ(OstrelWidgetStore::loadPrefs().layout, OstrelWidgetLayout::Focus);
    EXPECT_EQ(screen->findChild<QAbstractButton*>("widgetLayout_focus")->findChild<QLabel*>("choiceCheck")->text(), "✓");

    // The loop walks the list as it was loaded before the first click. Each click saves new
    // preferences, but that does not change the list being walked.
    for (const OstrelWidgetModulePref& module : OstrelWidgetStore::loadPrefs().modules) {
        auto* toggle = screen->findChild<QAbstractButton*>("moduleSwitch_" + module.id);
        if (toggle->isChecked()) {
            QTest::mouseClick(toggle, Qt::LeftButton);
        }
    }
    EXPECT_TRUE(visibleIds(OstrelWidgetStore::loadPrefs()).isEmpty());
    // Hiding modules does not shorten the snapshot: it carries a line for every module, shown or
    // not.
    EXPECT_EQ(WidgetSnapshotService::buildSnapshot().lines.size(), 15);

    screen->restoreTap();
    const OstrelWidgetPrefs restored = OstrelWidgetStore::loadPrefs();
    EXPECT_EQ(restored, OstrelWidgetPrefs::defaults());
    EXPECT_EQ(visibleIds(restored), QStringList({"todo", "homework", "countdown", "duty", "points"}));
    EXPECT_EQ(screen->findChild<QAbstractButton*>("widgetMode_overview")->findChild<QLabel*>("choiceCheck")->text(), "✓");
}

TEST_F(WidgetSettingsScreenTest, ModulesMoveWithinTheListOnly)
{
    UserDefaults::standard().setValue(WidgetSettingsViewController::addGuideSeenKey, true);
    WidgetSettingsViewController* screen = open();
    // The search compares the whole entry, so it finds "students" only while it is hidden, as it
    // is by default. A missing entry gives -1, which the next check stops as well.
    const int students = int(screen->prefs().modules.indexOf(OstrelWidgetModulePref{"students", false}));
    ASSERT_GT(students, 0);
    screen->moveModule(students, 0);
    // Reopening builds a new screen from the store, which proves that the move was saved and not
    // just held by the old screen.
    close();
    screen = open();
    EXPECT_EQ(screen->prefs().modules.first(), (OstrelWidgetModulePref{"students", false}));
    EXPECT_EQ(screen->moduleList()->item(0)->data(Qt::UserRole).toString(), "students");

    const int reloads = WidgetTimelines::reloadCount();
    screen->moveModule(0, 0);
    EXPECT_EQ(WidgetTimelines::reloadCount(), reloads) << "a drop on its own place saves nothing";
    const int last = int(screen->prefs().modules.size()) - 1;
    // The target is limited to the last place. With 15 modules, for example, last is 14, and a
    // move to 21 ends at 14.
    screen->moveModule(0, last + 7);
    EXPECT_EQ(screen->prefs().modules.at(last).id, "students") << "beyond the end lands on the last place";

    // A drop whose drag did not start in the list is refused.
    QMimeData mime;
    mime.setText("0");
    // Sent by hand with no drag running, so the event has no source widget and the list cannot
    // take it for one of its own.
    QDropEvent foreign(QPointF(10, 10), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(screen->moduleList()->viewport(), &foreign);
    EXPECT_FALSE(foreign.isAccepted());
    EXPECT_EQ(screen->prefs().modules.at(last).id, "students");
}

TEST_F(WidgetSettingsScreenTest, AForeignIdShowsAsItsOwnTitle)
{
    UserDefaults::standard().setValue(WidgetSettingsViewController::addGuideSeenKey, true);
    OstrelWidgetPrefs prefs = OstrelWidgetPrefs::defaults();
    // Saving keeps an id that the catalogue does not know, so it is still the first row when the
    // screen loads. With no title to look up, the row shows the id.
    prefs.modules.prepend({"weather", true});
    OstrelWidgetStore::savePrefs(prefs);
    WidgetSettingsViewController* screen = open();
    QWidget* row = screen->moduleList()->itemWidget(screen->moduleList()->item(0));
    EXPECT_EQ(row->findChild<QLabel*>("moduleTitle")->text(), "weather");
}
