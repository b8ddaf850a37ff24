#pragma once

class QLabel;
class QString;
class QWidget;

// The centred grey note a seating list shows while it has no rows.
namespace SeatingEmptyLabel {

QLabel* make(const QString& text, QWidget* host);

} // namespace SeatingEmptyLabel
