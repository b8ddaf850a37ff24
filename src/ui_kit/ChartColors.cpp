/*
 * Returns the chart palette as opaque colours from fixed RGB values, so they do not vary with the
 * interface style.
 */
#include "ui_kit/ChartColors.h"

namespace ChartColors {

QColor chartGrid() {
    return QColor(0xE5E7EB);
}
QColor placeholder() {
    return QColor(0xA0A5B0);
}
QColor subtitle() {
    return QColor(0x8A8F99);
}
QColor title() {
    return QColor(0x1F2430);
}
QColor card() {
    return QColor(0xFFFFFF);
}
QColor primary() {
    return QColor(0x5E4CF2);
}

} // namespace ChartColors
