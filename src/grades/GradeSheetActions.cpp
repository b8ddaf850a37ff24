#include "grades/GradeSheetActions.h"

#include "storage/ClassStore.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SimpleAlert.h"

#include <QMessageBox>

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

QMessageBox* confirmImport(QWidget* presenter, const QString& message, std::function<void()> onImport)
{
    QMessageBox* box = SimpleAlert::confirm(presenter, QStringLiteral("确认导入"), message,
                                            QStringLiteral("导入"), std::move(onImport));
    box->setObjectName(QStringLiteral("gradeImportConfirm"));
    return box;
}

void runImport(ViewController* screen, std::function<GradeExcelImportResult()> work, std::function<void()> reload)
{
    QPointer<ViewController> guard(screen);
    run(screen, QStringLiteral("正在导入…"), QStringLiteral("无法导入"), work,
        [guard, reload](const GradeExcelImportResult& result) {
            if (!guard) {
                return;
            }
            reload();
            guard->presentSimpleAlert(QStringLiteral("导入完成"), result.summary());
        });
}

} // namespace GradeSheetActions
