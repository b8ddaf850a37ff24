#pragma once

// The two-pane layout of the main window: below the threshold the sidebar
// folds away and a menu button on the detail pane takes its place.
namespace MacRootLayoutMetrics {

constexpr int sidebarWidth = 252;
constexpr double compactThreshold = 700;

constexpr bool isCompact(double windowWidth)
{
    return windowWidth < compactThreshold;
}

constexpr int sidebarWidthFor(bool compact)
{
    return compact ? 0 : sidebarWidth;
}

} // namespace MacRootLayoutMetrics
