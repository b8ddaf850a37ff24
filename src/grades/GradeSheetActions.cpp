#include "grades/GradeSheetActions.h"

#include "storage/ClassStore.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SheetImportRun.h"
#include "ui_kit/SimpleAlert.h"

#include <QDialog>

namespace GradeSheetActions {

QString currentClassId()
{
    return ClassStore::shared().currentClassId();
}

void share(ViewController* screen, const QString& failureTitle, std::function<QString()> make)
{
    QPointer<ViewController> guard(screen);
    run(screen, QStringLiteral("正在生成表格…"), failureTitle, make, [guard](const QString& path) {
        if (guard) {
            ShareSheet::present(guard, {path});
        }
    });
}

QString namingSheet(const QString& sheetName, const QString& message)
{
    if (sheetName.isEmpty()) {
        return message;
    }
    return QStringLiteral("读取工作表「") + sheetName + QStringLiteral("」\n") + message;
}

QDialog* confirmImport(QWidget* presenter, const QString& message, std::function<void()> onImport)
{
    auto* box = SimpleAlert::confirm(presenter, QStringLiteral("确认导入"), message, QStringLiteral("导入"),
                                     std::move(onImport));
    box->setObjectName(QStringLiteral("gradeImportConfirm"));
    return box;
}

void runImport(ViewController* screen, std::function<GradeExcelImportResult()> work, std::function<void()> reload)
{
    SheetImportRun::run(screen, pinnedToCurrentClass(std::move(work)), std::move(reload));
}

} // namespace GradeSheetActions
