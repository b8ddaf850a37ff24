#pragma once

#include <QColor>
#include <QObject>
#include <atomic>
#include <functional>
#include <optional>

struct AttendanceKind;
class DesktopAppearance;
class QDBusConnection;
class QLinearGradient;
class QRectF;
class QWidget;

// One colour of the theme: a light and a dark opaque RGB value, resolved with
// the interface style at the moment it is drawn.
struct AdaptiveColor {
    quint32 light = 0;
    quint32 dark = 0;

    QColor resolved(bool dark) const;
    // Resolved with the current interface style.
    QColor color() const;
    operator QColor() const { return color(); }
};

// The visual theme: eighteen named colours, the primary gradient, the bar look
// and the fixed tints. The interface style follows the desktop: its portal's
// colour preference once followDesktopAppearance() was called and the portal
// states one, the application palette otherwise. Views that draw with theme
// colours listen to styleChanged() (or use follow()).
class AppTheme : public QObject {
    Q_OBJECT
public:
    enum class Style { Unspecified, Light, Dark };

    struct Colors {
        static AdaptiveColor adaptive(quint32 light, quint32 dark);

        static const AdaptiveColor& background();
        static const AdaptiveColor& card();
        static const AdaptiveColor& chrome();
        static const AdaptiveColor& inputFill();
        static const AdaptiveColor& grouped();
        static const AdaptiveColor& title();
        static const AdaptiveColor& subtitle();
        static const AdaptiveColor& label();
        static const AdaptiveColor& placeholder();
        static const AdaptiveColor& separator();
        static const AdaptiveColor& chartGrid();
        static const AdaptiveColor& primary();
        static const AdaptiveColor& primaryEnd();
        static const AdaptiveColor& tabActive();
        static const AdaptiveColor& tabInactive();
        static const AdaptiveColor& danger();
        static const AdaptiveColor& sidebar();
        static const AdaptiveColor& sidebarSelected();
        // The 讲台 bar over a seat board: a dark slate under white text in both looks.
        static const AdaptiveColor& podium();
    };

    static AppTheme& instance();

    // The style in force; Unspecified resolves like Light.
    Style style() const { return style_.load(); }
    bool isDark() const { return style_.load() == Style::Dark; }

    // An opaque colour from 0xRRGGBB, the same in both styles.
    static QColor fixed(quint32 rgb);

    // Primary gradient left to right through the vertical middle of `rect`.
    static QLinearGradient primaryGradient(const QRectF& rect);

    // Tint of a behaviour kind by its raw value ("praise", "progress", ...);
    // discipline follows the style (danger), the others are fixed.
    static QColor behaviorTint(const QString& kindRawValue);
    // Tint of an attendance kind: its own colour, the theme's grey (subtitle)
    // for a deleted kind.
    static AdaptiveColor attendanceTint(const AttendanceKind& kind);

    // Runs `apply` now and again after every style change while `widget`
    // lives, then repaints the widget.
    static void follow(QWidget* widget, const std::function<void()>& apply);

    // Fills the background of `widget` with `color` and keeps it in step.
    static void followBackground(QWidget* widget, const AdaptiveColor& color);

    // The bar look: opaque chrome background that follows the style. The
    // navigation stack also draws its title in 16-px semibold `title` and its
    // buttons in 14-px medium `primary` (see NavigationController).
    static void styleNavigationBar(QWidget* bar);

    // The tab-bar look: opaque chrome background; the checked tab button's
    // title and symbol in `tabActive`, the others in `tabInactive`. Applies
    // to the checkable QToolButtons inside `bar` (their symbol name in the
    // property "symbol"), again on every style change and every toggle.
    static void styleTabBar(QWidget* bar);

    // Follows the colour preference of the desktop portal on `bus` (the
    // session bus at start-up), replacing any earlier bus. While the portal
    // states a preference it decides the style, and the application palette
    // becomes the theme's, so plain widgets (menus, fields, scroll bars)
    // follow too; otherwise the application palette decides. A bus without a
    // portal, or one not connected, leaves the decision to the palette.
    static void followDesktopAppearance(const QDBusConnection& bus);

    // Recomputes the style (also run on every palette change of the
    // application and every change of the portal's preference).
    void refreshStyle();

Q_SIGNALS:
    void styleChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppTheme();
    std::optional<Style> portalStyle() const;
    void applyPortalPalette(std::optional<Style> stated);

    // Written on the main thread, read by colour lookups from any thread.
    std::atomic<Style> style_ = Style::Unspecified;
    bool watching_ = false;
    DesktopAppearance* appearance_ = nullptr;
    bool portalPaletteApplied_ = false;
    bool applyingPalette_ = false;
};
