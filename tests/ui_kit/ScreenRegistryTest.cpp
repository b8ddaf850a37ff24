#include "ui_kit/ScreenRegistry.h"

#include "UiKitTest.h"
#include "ui_kit/ViewController.h"

class ScreenRegistryTest : public UiKitTest {
protected:
    void TearDown() override
    {
        ScreenRegistry::shared() = ScreenRegistry();
        UiKitTest::TearDown();
    }
};

TEST_F(ScreenRegistryTest, AnUnsetFactoryReportsUnsetAndARegisteredOneBuildsItsScreen)
{
    // Given nothing registered, an opener finds an empty factory
    EXPECT_FALSE(ScreenRegistry::shared().studentDetail);

    // When the owning feature registers its archive page
    QString asked;
    ScreenRegistry::shared().studentDetail = [&](const QString& localId) {
        asked = localId;
        auto* screen = new ViewController;
        screen->setTitle(QStringLiteral("学生档案"));
        return screen;
    };

    // Then the opener gets that screen for the student it names
    ASSERT_TRUE(ScreenRegistry::shared().studentDetail);
    std::unique_ptr<ViewController> screen(ScreenRegistry::shared().studentDetail(QStringLiteral("s-1")));
    EXPECT_EQ(asked, QStringLiteral("s-1"));
    EXPECT_EQ(screen->title(), QStringLiteral("学生档案"));

    // And resetting the table empties it again
    ScreenRegistry::shared() = ScreenRegistry();
    EXPECT_FALSE(ScreenRegistry::shared().studentDetail);
}
