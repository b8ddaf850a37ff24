#pragma once

class QFileDialog;
class QString;
class QWidget;

// The file dialogs of the system: Qt's own (not the desktop's), so that they
// behave alike everywhere and tests can answer them, labelled in Chinese,
// with sizes and dates in Chinese too.
namespace FileDialogSetup {

// A window-modal dialog over `presenter`'s window, inside and centred on it
// (ModalPlacement), deleted when it closes; the caller sets the mode and
// calls open().
QFileDialog* make(QWidget* presenter, const QString& objectName, const QString& title,
                  const QString& acceptText);

// Where the next dialog starts: the folder an export was last saved to or a
// file last picked from, else the desktop's Documents folder (else home).
QString startFolder();
// Remembers `folder` for startFolder().
void rememberFolder(const QString& folder);

} // namespace FileDialogSetup
