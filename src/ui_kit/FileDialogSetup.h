#pragma once

class QFileDialog;
class QString;
class QWidget;

// The file dialogs of the system: Qt's own (not the desktop's), so that they
// behave alike everywhere and tests can answer them, labelled in Chinese.
namespace FileDialogSetup {

// A window-modal dialog over `presenter`'s window, deleted when it closes;
// the caller sets the mode and calls open().
QFileDialog* make(QWidget* presenter, const QString& objectName, const QString& title,
                  const QString& acceptText);

} // namespace FileDialogSetup
