#pragma once

#include <QList>
#include <QMargins>

class QVBoxLayout;
class QWidget;

// The frame of the timetable's form screens: a vertically scrolling readable
// column, and cards of stacked controls.
namespace TimetableFormPage {

// Fills `screen` with a scrolling column and returns the column's layout.
QVBoxLayout* column(QWidget* screen, int spacing);
// A card holding `views` one above the other.
QWidget* card(const QList<QWidget*>& views, int spacing, const QMargins& insets);

} // namespace TimetableFormPage
