/*
 * Adds the grade screens' fixed texts and hands the work on, with share and runImport first
 * pinning it to the current class.
 */
#include "grades/GradeSheetActions.h"

#include "storage/ClassStore.h"
#include "ui_kit/ShareSheet.h"

#include <QDialog>

namespace GradeSheetActions {

QString currentClassId()
{
    return ClassStore::shared().currentClassId();
}

void share(ViewController* screen, const QString& failureTitle, std::function<QString()> make)
{
    QPointer<ViewController> guard(screen);
    // The screen may be gone once the file is made; the guard is then null and nothing is
    // presented.
    run(screen, QStringLiteral("正在生成表格…"), failureTitle, make, [guard](const QString& path) {
        if (guard) {
            ShareSheet::present(guard, {path});
        }
    });
}

QDialog* confirmImport(QWidget* presenter, const SheetPick& sheet, const QString& message,
                       const NameGuesses& guesses, std::function<void()> onImport)
{
    return SheetImportRun::confirm(presenter, QStringLiteral("gradeImportConfirm"), sheet, message, guesses,
                                   std::move(onImport));
}

void runImport(ViewController* screen, std::function<GradeExcelImportResult()> work, std::function<void()> reload)
{
    // The class id is captured at this call, not when the work starts; reload is passed on
    // unpinned.
    SheetImportRun::run(screen, pinnedToCurrentClass(std::move(work)), std::move(reload));
}

} // namespace GradeSheetActions
