#pragma once

class QString;
class QWidget;

// The veil shown while photos are read for text: the progress overlay over
// the window of `in`. At most one is up; showing another replaces it.
namespace OCRBusyHUD {

void show(QWidget* in, const QString& text);
// Lifts the veil, if one is up.
void hide();
bool isShown();

} // namespace OCRBusyHUD
