/*
 * Lets the navigation stack inside a sheet decide whether the sheet may be rejected; a sheet
 * without one closes at once.
 */
#include "ui_kit/DesktopSheet.h"

#include "ui_kit/NavigationController.h"

#include <QPointer>

DesktopSheet::DesktopSheet(QWidget* parent)
    : QDialog(parent)
{
}

void DesktopSheet::reject()
{
    auto* navigation = findChild<NavigationController*>();
    if (!navigation) {
        QDialog::reject();
        return;
    }
    // Guarded, so an answer arriving after the sheet's deletion does nothing.
    QPointer<DesktopSheet> self(this);
    navigation->canLeave(0, [self](bool mayLeave) {
        if (self && mayLeave) {
            self->QDialog::reject();
        }
    });
}
