#pragma once

#include <QString>

class QAbstractItemView;
class QLineEdit;
class QWidget;

// A list's search field: 36 px tall, the magnifier at its leading edge and a
// clear button. Escape clears what it holds; in an empty one it goes on to
// the screen (back).
namespace SearchField {

QLineEdit* make(const QString& objectName, const QString& placeholder, QWidget* parent = nullptr);

// Enter in `field` hands the keys to `list` on the row she had, else its
// first row, for the arrows and Enter to go on from what was found; while the
// list shows no row (nobody found, another layout shown) they stay in `field`.
void handEnterTo(QLineEdit* field, QAbstractItemView* list);

} // namespace SearchField
