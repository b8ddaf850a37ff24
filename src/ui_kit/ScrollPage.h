#pragma once

class QScrollArea;
class QWidget;

// A screen whose whole body scrolls: `screen` gets a margin-less layout with a
// frameless scroll area that holds `content` at the area's width.
namespace ScrollPage {

QScrollArea* fill(QWidget* screen, QWidget* content);

} // namespace ScrollPage
