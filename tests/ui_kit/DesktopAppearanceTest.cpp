#include "ui_kit/DesktopAppearance.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/SoftCardView.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QImage>

// The desktop portal's colour preference, served by a stand-in portal on the
// private session bus that dbus-run-session gives this test program.
namespace {

const QString standInConnection = QStringLiteral("standInPortal");

class StandInPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    uint colorScheme = 0;

    // Announces a new preference the way the portal does.
    void announce(const QString& settingsNamespace, const QString& key, uint value)
    {
        if (key == QLatin1String(DesktopAppearance::schemeKey)) {
            colorScheme = value;
        }
        Q_EMIT SettingChanged(settingsNamespace, key, QDBusVariant(value));
    }

public Q_SLOTS:
    // Like the portal, Read wraps the value in one variant more than the signal.
    QDBusVariant Read(const QString& settingsNamespace, const QString& key)
    {
        if (settingsNamespace != QLatin1String(DesktopAppearance::appearanceNamespace) ||
            key != QLatin1String(DesktopAppearance::schemeKey)) {
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
    }

Q_SIGNALS:
    void SettingChanged(const QString& settingsNamespace, const QString& key, const QDBusVariant& value);
};

QRgb centrePixel(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}

class DesktopAppearanceTest : public UiKitTest {
protected:
    void SetUp() override
    {
        UiKitTest::SetUp();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    }

    void TearDown() override
    {
        // A bus that is not connected hands the decision back to the palette.
        AppTheme::followDesktopAppearance(QDBusConnection(QStringLiteral("noBus")));
        stopPortal();
        UiKitTest::TearDown();
    }

    void startPortal(uint colorScheme)
    {
        portal_.colorScheme = colorScheme;
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, standInConnection);
        ASSERT_TRUE(bus.registerObject(QLatin1String(DesktopAppearance::path), &portal_,
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(bus.registerService(QLatin1String(DesktopAppearance::service)));
    }

    static void stopPortal()
    {
        QDBusConnection bus(standInConnection);
        if (bus.isConnected()) {
            bus.unregisterService(QLatin1String(DesktopAppearance::service));
            bus.unregisterObject(QLatin1String(DesktopAppearance::path));
        }
        QDBusConnection::disconnectFromBus(standInConnection);
    }

    static bool isDark() { return AppTheme::instance().isDark(); }

    StandInPortal portal_;
};

TEST_F(DesktopAppearanceTest, ThePortalsPreferenceSwitchesTheThemeWhileTheProgramRuns)
{
    // Given a card on screen and a desktop that prefers dark
    auto* card = new SoftCardView(window());
    card->setGeometry(20, 20, 200, 120);
    showWindow();
    startPortal(1);

    // When the program follows the desktop
    AppTheme::followDesktopAppearance(QDBusConnection::sessionBus());

    // Then the theme and the plain widgets' palette are dark
    ASSERT_TRUE(UiTest::waitUntil(isDark));
    EXPECT_EQ(centrePixel(card), 0x1A1D24u);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x0E, 0x10, 0x14));

    // When another setting changes, nothing happens; when the desktop turns light, the theme follows
    portal_.announce(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), 2);
    portal_.announce(QLatin1String(DesktopAppearance::appearanceNamespace), QStringLiteral("contrast"), 2);
    QTest::qWait(200);
    EXPECT_TRUE(isDark());
    portal_.announce(QLatin1String(DesktopAppearance::appearanceNamespace),
                     QLatin1String(DesktopAppearance::schemeKey), 2);
    ASSERT_TRUE(UiTest::waitUntil([] { return !isDark(); }));
    EXPECT_EQ(centrePixel(card), 0xFFFFFFu);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xF8, 0xF8, 0xF8));

    // When the desktop states no preference again, its own palette decides
    portal_.announce(QLatin1String(DesktopAppearance::appearanceNamespace),
                     QLatin1String(DesktopAppearance::schemeKey), 1);
    ASSERT_TRUE(UiTest::waitUntil(isDark));
    portal_.announce(QLatin1String(DesktopAppearance::appearanceNamespace),
                     QLatin1String(DesktopAppearance::schemeKey), 0);
    EXPECT_TRUE(UiTest::waitUntil([] { return !isDark(); }));
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_SetPalette));
}

TEST_F(DesktopAppearanceTest, WithoutAPortalThePaletteDecides)
{
    // Given a session bus where no portal answers
    AppTheme::followDesktopAppearance(QDBusConnection::sessionBus());
    QTest::qWait(200);
    EXPECT_FALSE(isDark());

    // When the desktop palette turns dark
    switchToDarkPalette();

    // Then the theme follows the palette
    EXPECT_TRUE(isDark());
}

} // namespace

#include "DesktopAppearanceTest.moc"
