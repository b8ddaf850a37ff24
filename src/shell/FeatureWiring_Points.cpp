/*
 * Registers the points screen and its banner, and opens two points screens for other features.
 * Those callers deal in plain strings, so the code here turns a student id into a summary row and
 * a stored species text into a species, and back into text when one is picked.
 */
#include "shell/FeatureWiringParts.h"

#include "points/PointBoardViewController.h"
#include "points/PointPetPickerViewController.h"
#include "points/PointStore.h"
#include "points/PointStudentViewController.h"
#include "shell/FeatureRouter.h"
#include "shell/WorkbenchStatusSources.h"
#include "ui_kit/ScreenRegistry.h"

namespace {

// The ledger opened from another feature, for a student known by id alone.
PointStudentSummary summaryOf(const QString& studentLocalId)
{
    PointStudentSummary summary;
    summary.student.localId = studentLocalId;
    try {
        for (const PointStudentSummary& row : PointStore::shared().summaries(false)) {
            if (row.student.localId == studentLocalId) {
                return row;
            }
        }
    } catch (const std::exception&) {
        // The ledger loads what it can read by itself.
    }
    // Reached when no row matches or the summaries cannot be read: the ledger still opens, with
    // just the id filled in here.
    return summary;
}

} // namespace

void FeatureWiring::wirePoints()
{
    FeatureRouter::registerModule(QStringLiteral("学生积分"), [] { return new PointBoardViewController; });
    WorkbenchStatusSources::shared().pointBanner = [] { return PointStore::shared().bannerSubtitle(); };
    ScreenRegistry& screens = ScreenRegistry::shared();
    screens.pointLedger = [](const QString& studentLocalId) {
        return new PointStudentViewController(summaryOf(studentLocalId));
    };
    screens.petSpeciesPicker = [](const QString& selectedSpecies, const QString& hint, bool showsReset,
                                  std::function<void(const QString&)> onPick, std::function<void()> onResetToDefault) {
        auto* picker =
            new PointPetPickerViewController(PointPetSpecies::fromStored(selectedSpecies), hint, showsReset);
        // An empty callback is left unwrapped: a wrapper would look set to the picker and throw
        // std::bad_function_call when invoked. The reset callback needs no conversion, so it is
        // handed over as it is, empty or not.
        if (onPick) {
            picker->onPick = [onPick](const PointPetSpecies& species) { onPick(species.rawValue()); };
        }
        picker->onResetToDefault = std::move(onResetToDefault);
        return picker;
    };
}
