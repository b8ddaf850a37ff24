#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A list's search field: 36 px tall, the magnifier at its leading edge and a
// clear button.
namespace SearchField {

QLineEdit* make(const QString& objectName, const QString& placeholder, QWidget* parent = nullptr);

} // namespace SearchField
