/*
 * Keeps the current overlay in one guarded static pointer, which becomes null by itself if the
 * overlay is deleted elsewhere.
 */
#include "ui_kit/OCRBusyHUD.h"

#include "ui_kit/ProgressOverlay.h"

#include <QPointer>

namespace {

QPointer<ProgressOverlay>& overlay()
{
    static QPointer<ProgressOverlay> shown;
    return shown;
}

} // namespace

namespace OCRBusyHUD {

void show(QWidget* in, const QString& text)
{
    hide();
    overlay() = ProgressOverlay::present(in, text);
}

void hide()
{
    if (ProgressOverlay* shown = overlay()) {
        shown->finish();
    }
    // Cleared at once, so isShown() is false whenever finish() gets round to deleting the overlay.
    overlay().clear();
}

bool isShown()
{
    return !overlay().isNull();
}

} // namespace OCRBusyHUD
