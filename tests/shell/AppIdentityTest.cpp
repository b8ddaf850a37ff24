/*
 * Checks that an icon choice is applied, stored and announced, and that the settings screen
 * follows it. The icon, its stored key and the support check are shared by the whole process, so
 * the fixture resets them before each test and counts change notifications from then on. One test
 * drives AppIdentity directly, the other goes through the screen's buttons, including a refused
 * change.
 */
#include "shell/AppIdentity.h"

#include "ShellTest.h"
#include "platform/NotificationCenter.h"
#include "shell/AppearanceSettingsViewController.h"
#include "storage/StoreNotifications.h"

#include <QAbstractButton>
#include <QGuiApplication>

namespace {

class AppIdentityTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        AppIdentity::setSupportCheck({});
        // Applying the primary icon stores an empty text, so the key is removed afterwards. The
        // observer comes last, which keeps this reset out of the count.
        AppIdentity::applyIcon(std::nullopt);
        UserDefaults::standard().remove(AppIdentity::storageKey);
        NotificationCenter::shared().addObserver(StoreNotifications::appIdentityDidChange, &context,
                                                 [this](const QVariantMap&) { ++posts; });
    }
    void TearDown() override
    {
        // A refusing check set by one test would otherwise carry over into the next.
        AppIdentity::setSupportCheck({});
        ShellTest::TearDown();
    }

    static QStringList selection(AppearanceSettingsViewController& screen)
    {
        QStringList marks;
        for (QAbstractButton* button : screen.iconButtons()) {
            marks << (button->property("selected").toBool() ? "on" : "off");
        }
        return marks;
    }

    QObject context;
    int posts = 0;
};

TEST_F(AppIdentityTest, ChoosingAnIconShowsItStoresItAndAnnouncesOnlyChanges)
{
    // The cache key identifies the icon's content, so a different key later shows that the window
    // icon was really replaced.
    const qint64 primaryKey = QGuiApplication::windowIcon().cacheKey();
    // The outer optional tells whether the callback ran, the inner one whether it reported an
    // error. A successful change is therefore an outer value holding an empty inner one.
    std::optional<std::optional<AppIdentityError>> result;
    AppIdentity::applyIcon(QString("AltBrand"), [&](const auto& error) { result = error; });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
    EXPECT_EQ(AppIdentity::selectedIconName(), "AltBrand");
    EXPECT_EQ(AppIdentity::currentIconName(), "AltBrand");
    EXPECT_NE(QGuiApplication::windowIcon().cacheKey(), primaryKey);
    EXPECT_EQ(posts, 1);

    // The same icon again: stored again, nothing announced
    AppIdentity::applyIcon(QString("AltBrand"));
    EXPECT_EQ(posts, 1);

    // Back to the primary icon: an empty text, not a missing key
    AppIdentity::applyIcon(std::nullopt);
    EXPECT_EQ(posts, 2);
    EXPECT_TRUE(UserDefaults::standard().contains(AppIdentity::storageKey));
    EXPECT_EQ(UserDefaults::standard().value(AppIdentity::storageKey).toString(), "");

    // An old name outside the table reads as the primary icon and is cleared
    UserDefaults::standard().setValue(AppIdentity::storageKey, "AltOld");
    // This read is what clears the unknown name, so it has to come before the check of the stored
    // text.
    EXPECT_EQ(AppIdentity::selectedIconName(), std::nullopt);
    EXPECT_EQ(UserDefaults::standard().value(AppIdentity::storageKey).toString(), "");
}

TEST_F(AppIdentityTest, ScreenShowsTheStoredChoiceAndFallsBackWhenRefused)
{
    AppIdentity::applyIcon(QString("AltBrand"));
    AppearanceSettingsViewController screen;
    EXPECT_EQ(screen.title(), "更换图标");
    EXPECT_EQ(selection(screen), QStringList({"off", "on"}));

    // Where the desktop ignores window icons, the highlight moves, the alert explains, and it moves back
    AppIdentity::setSupportCheck([] { return false; });
    screen.show();
    QTest::mouseClick(screen.iconButtons()[0], Qt::LeftButton);
    // Must be read before waiting for the alert: the marks go from off/on to on/off on the click
    // and are back at off/on once the box is up.
    EXPECT_EQ(selection(screen), QStringList({"on", "off"}));
    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "无法更换图标");
    EXPECT_EQ(box->informativeText(), "当前环境不支持更换图标，请在真机上试。");
    EXPECT_EQ(selection(screen), QStringList({"off", "on"}));
    EXPECT_EQ(AppIdentity::selectedIconName(), "AltBrand");
    box->close();
}

} // namespace
