/*
 * Builds the species picker for one student and wires its two outcomes to the store, one saving
 * the picked species and one clearing it, each through runOrAlert.
 */
#include "points/PointPetChange.h"

#include "points/PointPetPickerViewController.h"
#include "points/PointStore.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/StoreCall.h"

#include <QPointer>

namespace PointPetChange {

void present(QWidget* presenter, const PointStudentSummary& summary)
{
    auto* picker = new PointPetPickerViewController(
        summary.petSpecies, QStringLiteral("为 ") + summary.shownName + QStringLiteral(" 选择宠物"),
        summary.isPetCustom);
    // The callbacks may outlive this call, so they hold a copy of the id and a guarded pointer
    // that turns null if the presenter is destroyed, not the summary.
    const QPointer<QWidget> guard(presenter);
    const QString studentId = summary.student.localId;
    picker->onPick = [guard, studentId](const PointPetSpecies& species) {
        runOrAlert(guard, QStringLiteral("无法保存"), [&] { PointStore::shared().setPetSpecies(species, studentId); });
    };
    picker->onResetToDefault = [guard, studentId] {
        runOrAlert(guard, QStringLiteral("无法保存"), [&] { PointStore::shared().clearPetSpecies(studentId); });
    };
    DesktopSheetPresenter::presentScreen(presenter, picker);
}

} // namespace PointPetChange
