/*
 * Applies the shared look to widgets the caller already has: window limits, a centred scrolling
 * column, side insets and segmented controls. The functions stand alone except that both segmented
 * styles set the same three colours, so the one called last wins.
 */
#include "ui_kit/AppLayout.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/ReadableColumnHost.h"
#include "ui_kit/ScrollKeys.h"
#include "ui_kit/SegmentedControl.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QWidget>

namespace AppLayout {

void configureWindow(QWidget* window)
{
    window->setWindowTitle(QStringLiteral("Kivora"));
    window->setMinimumSize(kMinimumWindowWidth, kMinimumWindowHeight);
}

void pinDesktopReadableWidth(QScrollArea* scroll, QWidget* content, int maxWidth, int inset)
{
    auto* host = new ReadableColumnHost(content, maxWidth, inset);
    // The host is resized with the viewport, so the column follows the visible width and needs no
    // horizontal scroll bar.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(host);
    scroll->viewport()->setAutoFillBackground(false);
    ScrollKeys::install(scroll);
}

void addInset(QBoxLayout* column, QWidget* widget, int inset)
{
    auto* row = new QHBoxLayout;
    // No room above or below, so the column's own spacing alone separates the rows.
    row->setContentsMargins(inset, 0, inset, 0);
    row->addWidget(widget);
    column->addLayout(row);
}

void styleSegmented(SegmentedControl* control)
{
    QFont font = control->font();
    font.setPixelSize(15);
    font.setWeight(QFont::Medium);
    control->setFont(font);
    // An empty optional drops a colour set earlier, so calling this after styleFilterSegmented
    // undoes the filter colours.
    control->setSelectedSegmentColor(std::nullopt);
    control->setSelectedTitleColor(std::nullopt);
    control->setTitleColor(std::nullopt);
    control->setSizePolicy(QSizePolicy::Fixed, control->sizePolicy().verticalPolicy());
}

void styleFilterSegmented(SegmentedControl* control)
{
    // Colours are looked up inside the callback, so each run takes those of the current look. The
    // font and width are left alone.
    AppTheme::follow(control, [control] {
        // The dark title colour is near white, so white text on it cannot be
        // read: the dark look takes the shared selected segment instead.
        const bool dark = AppTheme::instance().isDark();
        control->setSelectedSegmentColor(dark ? std::nullopt
                                              : std::optional<QColor>(AppTheme::Colors::title().color()));
        control->setSelectedTitleColor(dark ? AppTheme::Colors::title().color() : QColor(Qt::white));
        control->setTitleColor(AppTheme::Colors::label().color());
    });
}

} // namespace AppLayout
