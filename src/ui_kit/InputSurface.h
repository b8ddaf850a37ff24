#pragma once

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The rounded input-fill surface of text inputs: corners of 14 px, title-
// coloured text and a placeholder in the placeholder colour, following the
// interface style.
namespace InputSurface {

// Keeps the text 14 px from both edges.
void styleLineEdit(QLineEdit* field);
// Text insets of 12 px at top and bottom and 10 px at the sides.
void styleTextEdit(QPlainTextEdit* area);

// The placeholder in the theme's placeholder colour, whatever hint colour the
// desktop's palette holds (half-transparent black in some dark schemes),
// following the style.
void followPlaceholder(QWidget* input);

// The clear button shows only in the field being edited (while it has the
// focus), not in every filled field of a form.
void showClearButtonWhileEditing(QLineEdit* field);

} // namespace InputSurface
