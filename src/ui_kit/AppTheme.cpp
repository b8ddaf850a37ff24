/*
 * Holds the one light or dark style of the process and resolves the named colours against it. Two
 * sources feed refreshStyle(): the preference stated by the desktop portal, which wins, and the
 * lightness of the application palette, watched through an event filter on the application. When
 * the outcome differs from the stored style, styleChanged() makes the closures registered with
 * follow() run again. A stated preference also replaces the application palette, which is itself a
 * palette change, so applyingPalette_ keeps that from re-entering refreshStyle().
 */
#include "ui_kit/AppTheme.h"

#include "storage/AttendanceKind.h"
#include "ui_kit/DesktopAppearance.h"
#include "ui_kit/SymbolIcon.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPalette>
#include <QPointer>
#include <QThread>
#include <QToolButton>
#include <QWidget>

namespace {

// Takes 0xRRGGBB apart byte by byte and ignores higher bits: 0x5E4CF2 gives red 94, green 76 and
// blue 242.
QColor fromRgb(quint32 value)
{
    return QColor(int((value >> 16) & 255), int((value >> 8) & 255), int(value & 255));
}

// Judges by the window colour's lightness on a scale of 0 to 255: 0x0E1014 has 17 and counts as
// dark, 0xF8F8F8 has 248 and counts as light. Before the application object exists there is no
// palette to judge, so the style stays Unspecified.
AppTheme::Style styleFromPalette()
{
    if (!qApp) {
        return AppTheme::Style::Unspecified;
    }
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128 ? AppTheme::Style::Dark : AppTheme::Style::Light;
}

// The theme's colours for the roles plain widgets draw with, so that a menu,
// a field or a list follows the style the portal states.
QPalette themedPalette(bool dark)
{
    using Colors = AppTheme::Colors;
    using ColorOf = const AdaptiveColor& (*)();
    // The table holds the accessor functions, not colours, so one static table serves both styles.
    // Each entry is resolved with the `dark` argument and not with isDark(), because
    // refreshStyle() applies the palette before it stores the new style.
    static const std::pair<QPalette::ColorRole, ColorOf> themedRoles[] = {
        {QPalette::Window, &Colors::background},
        {QPalette::WindowText, &Colors::title},
        {QPalette::Base, &Colors::card},
        {QPalette::AlternateBase, &Colors::grouped},
        {QPalette::Text, &Colors::title},
        {QPalette::PlaceholderText, &Colors::placeholder},
        {QPalette::Button, &Colors::card},
        {QPalette::ButtonText, &Colors::title},
        {QPalette::ToolTipBase, &Colors::card},
        {QPalette::ToolTipText, &Colors::title},
        {QPalette::Highlight, &Colors::primary},
        {QPalette::Link, &Colors::primary},
        {QPalette::LinkVisited, &Colors::primaryEnd},
        {QPalette::Light, &Colors::card},
        {QPalette::Midlight, &Colors::inputFill},
        {QPalette::Mid, &Colors::separator},
        {QPalette::Dark, &Colors::subtitle},
        {QPalette::Shadow, &Colors::label},
    };
    QPalette palette;
    for (const auto& [role, colorOf] : themedRoles) {
        palette.setColor(role, colorOf().resolved(dark));
    }
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // The calls above set a role for all colour groups at once, so the disabled text colours must
    // come after them or they would be overwritten.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, Colors::placeholder().resolved(dark));
    }
    return palette;
}

} // namespace

QColor AdaptiveColor::resolved(bool isDark) const
{
    return fromRgb(isDark ? dark : light);
}

QColor AdaptiveColor::color() const
{
    return resolved(AppTheme::instance().isDark());
}

AdaptiveColor AppTheme::Colors::adaptive(quint32 light, quint32 dark)
{
    // Keeps the low 24 bits only, so an alpha byte is dropped: 0xFF1F2430 becomes 0x1F2430.
    return AdaptiveColor{light & 0xFFFFFF, dark & 0xFFFFFF};
}

// Function-local statics: created once on first read, thread-safe.
#define KIVORA_THEME_COLOR(name, light, dark)                                                                \
    const AdaptiveColor& AppTheme::Colors::name()                                                            \
    {                                                                                                        \
        static const AdaptiveColor color = adaptive(light, dark);                                            \
        return color;                                                                                        \
    }

// The light value comes first, the dark one second. Only podium has the same value twice, so it
// does not change with the style.
KIVORA_THEME_COLOR(background, 0xF8F8F8, 0x0E1014)
KIVORA_THEME_COLOR(card, 0xFFFFFF, 0x1A1D24)
KIVORA_THEME_COLOR(chrome, 0xFFFFFF, 0x16181E)
KIVORA_THEME_COLOR(inputFill, 0xEEEEEE, 0x2A2E38)
KIVORA_THEME_COLOR(grouped, 0xF7F7FB, 0x14171D)
KIVORA_THEME_COLOR(title, 0x1F2430, 0xF3F4F6)
KIVORA_THEME_COLOR(subtitle, 0x8A8F99, 0x9CA3AF)
KIVORA_THEME_COLOR(label, 0x5C6370, 0xD1D5DB)
KIVORA_THEME_COLOR(placeholder, 0xA0A5B0, 0x6B7280)
KIVORA_THEME_COLOR(separator, 0xECECEC, 0x2E3340)
KIVORA_THEME_COLOR(chartGrid, 0xE5E7EB, 0x2E3340)
KIVORA_THEME_COLOR(primary, 0x5E4CF2, 0x8B7CFF)
KIVORA_THEME_COLOR(primaryEnd, 0x8D4EF5, 0xC4B5FD)
KIVORA_THEME_COLOR(tabActive, 0x3B82F6, 0x60A5FA)
KIVORA_THEME_COLOR(tabInactive, 0x9CA3AF, 0x6B7280)
KIVORA_THEME_COLOR(danger, 0xEF4444, 0xF87171)
KIVORA_THEME_COLOR(sidebar, 0xF2F2F7, 0x1C1C1E)
KIVORA_THEME_COLOR(sidebarSelected, 0xE5E5EA, 0x3A3A3C)
KIVORA_THEME_COLOR(podium, 0x1F2937, 0x1F2937)

#undef KIVORA_THEME_COLOR

AppTheme::AppTheme() = default;

// The object is never deleted, so the reference stays valid until the process ends. The event
// filter is installed only from the application's own thread, as Qt requires filter and watched
// object to share one. If the first call comes from a worker, the style stays Unspecified, which
// isDark() reports as not dark, until a call on the main thread.
AppTheme& AppTheme::instance()
{
    static AppTheme* theme = new AppTheme();
    // Read before the application object existed: start watching once it does.
    if (!theme->watching_ && qApp && QThread::currentThread() == qApp->thread()) {
        theme->watching_ = true;
        qApp->installEventFilter(theme);
        theme->style_ = styleFromPalette();
    }
    return *theme;
}

QColor AppTheme::fixed(quint32 rgb)
{
    return fromRgb(rgb);
}

QLinearGradient AppTheme::primaryGradient(const QRectF& rect)
{
    // The stops are plain colours resolved now, so a gradient has to be built again after a style
    // change.
    QLinearGradient gradient(rect.left(), rect.center().y(), rect.right(), rect.center().y());
    gradient.setColorAt(0, Colors::primary().color());
    gradient.setColorAt(1, Colors::primaryEnd().color());
    return gradient;
}

QColor AppTheme::behaviorTint(const QString& kindRawValue)
{
    if (kindRawValue == QLatin1String("praise")) {
        return fixed(0x16A34A);
    }
    if (kindRawValue == QLatin1String("progress")) {
        return fixed(0x0D9488);
    }
    if (kindRawValue == QLatin1String("homework")) {
        return fixed(0xEA580C);
    }
    if (kindRawValue == QLatin1String("discipline")) {
        // Resolved at the time of the call: a caller that keeps the result has to ask again when
        // the style changes.
        return Colors::danger().color();
    }
    if (kindRawValue == QLatin1String("duty")) {
        return fixed(0x7C3AED);
    }
    // Any other raw value falls through to this grey.
    return fixed(0x6B7280);
}

AdaptiveColor AppTheme::attendanceTint(const AttendanceKind& kind)
{
    if (kind.isDeleted()) {
        return Colors::subtitle();
    }
    const quint32 rgb = kind.tintColor().rgb() & 0xFFFFFF;
    // The same value in both places keeps the kind's own colour in either style.
    return AdaptiveColor{rgb, rgb};
}

// The widget is the context of the connection, so the connection ends with it. Each call adds
// another connection and none is removed here, so a second call for the same widget makes both
// closures run on every change, the older first.
void AppTheme::follow(QWidget* widget, const std::function<void()>& apply)
{
    apply();
    QPointer<QWidget> guard(widget);
    QObject::connect(&instance(), &AppTheme::styleChanged, widget, [guard, apply] {
        apply();
        // The widget was alive when the slot began, but `apply` may have deleted it.
        if (guard) {
            guard->update();
        }
    });
}

void AppTheme::followBackground(QWidget* widget, const AdaptiveColor& color)
{
    // Without this a child widget would not paint its palette's window colour and the parent would
    // show through.
    widget->setAutoFillBackground(true);
    follow(widget, [widget, color] {
        // Starts from the widget's current palette, so only the window colour changes and its
        // other roles are kept. `color` is captured by value, since the caller's reference may be
        // gone by the next change.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, color.color());
        widget->setPalette(palette);
    });
}

void AppTheme::styleNavigationBar(QWidget* bar)
{
    followBackground(bar, Colors::chrome());
}

namespace {

void applyTabButtonLook(QToolButton* button)
{
    const QColor color =
        (button->isChecked() ? AppTheme::Colors::tabActive() : AppTheme::Colors::tabInactive()).color();
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::WindowText, color);
    button->setPalette(palette);
    const QString symbol = button->property("symbol").toString();
    // A button without the property keeps the icon it has.
    if (!symbol.isEmpty()) {
        button->setIcon(SymbolIcon::tinted(symbol, color));
    }
}

// The search goes down through nested children, not just direct ones; buttons that cannot be
// checked are left out.
QList<QToolButton*> tabButtons(QWidget* bar)
{
    QList<QToolButton*> buttons;
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        if (button->isCheckable()) {
            buttons.append(button);
        }
    }
    return buttons;
}

} // namespace

// Call this once the bar's buttons exist and are checkable. The closure looks the buttons up anew
// on each style change, but the toggle connections are made here only, for the buttons found now.
void AppTheme::styleTabBar(QWidget* bar)
{
    followBackground(bar, Colors::chrome());
    follow(bar, [bar] {
        for (QToolButton* button : tabButtons(bar)) {
            applyTabButtonLook(button);
        }
    });
    for (QToolButton* button : tabButtons(bar)) {
        QObject::connect(button, &QAbstractButton::toggled, button, [button] { applyTabButtonLook(button); });
    }
}

void AppTheme::followDesktopAppearance(const QDBusConnection& bus)
{
    AppTheme& theme = instance();
    // Deleting the old watcher also drops its connection, so a replaced bus can no longer change
    // the style.
    delete theme.appearance_;
    theme.appearance_ = new DesktopAppearance(bus, &theme);
    connect(theme.appearance_, &DesktopAppearance::schemeChanged, &theme, &AppTheme::refreshStyle);
    // Runs at once, so that the style reflects the new watcher without waiting for a signal.
    theme.refreshStyle();
}

std::optional<AppTheme::Style> AppTheme::portalStyle() const
{
    const std::optional<DesktopAppearance::Scheme> scheme =
        appearance_ ? appearance_->scheme() : std::nullopt;
    // An empty optional equals neither value, so no watcher, no answer and any other scheme all
    // end in nullopt, which leaves the decision to the palette.
    if (scheme == DesktopAppearance::Scheme::Dark) {
        return Style::Dark;
    }
    if (scheme == DesktopAppearance::Scheme::Light) {
        return Style::Light;
    }
    return std::nullopt;
}

void AppTheme::applyPortalPalette(std::optional<Style> stated)
{
    // The cast also fails when there is no application object at all.
    if (!qobject_cast<QApplication*>(qApp)) {
        return;
    }
    // Setting the palette sends ApplicationPaletteChange to the application, and eventFilter()
    // would start a second refresh in the middle of this one. While the flag is set,
    // refreshStyle() returns at once.
    applyingPalette_ = true;
    if (stated) {
        QApplication::setPalette(themedPalette(*stated == Style::Dark));
        portalPaletteApplied_ = true;
    } else if (portalPaletteApplied_) {
        // A palette without roles of its own hands back to the desktop's.
        QApplication::setPalette(QPalette());
        // The reset is done only after a palette was set above, so without a stated preference a
        // palette set elsewhere is left alone.
        portalPaletteApplied_ = false;
    }
    applyingPalette_ = false;
}

void AppTheme::refreshStyle()
{
    if (applyingPalette_) {
        return;
    }
    const std::optional<Style> stated = portalStyle();
    // Must come before the fallback is read: when the portal withdraws its preference,
    // styleFromPalette() has to see the restored desktop palette and not the theme's own.
    applyPortalPalette(stated);
    const Style next = stated.value_or(styleFromPalette());
    // A palette change that stays within one style, such as from one light palette to another,
    // ends here without a signal.
    if (next == style_.load()) {
        return;
    }
    // Stored before the signal, because the slots read isDark() to resolve their colours.
    style_.store(next);
    Q_EMIT styleChanged();
}

bool AppTheme::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the application's events for other objects too, hence the test of `watched`.
    // The event is passed on, not swallowed.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        refreshStyle();
    }
    return QObject::eventFilter(watched, event);
}
