#include "grades/GradeSheetActions.h"

#include "storage/ClassStore.h"
#include "ui_kit/ShareSheet.h"

#include <QMessageBox>
#include <QPushButton>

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
    auto* box = new QMessageBox(presenter ? presenter->window() : nullptr);
    box->setObjectName(QStringLiteral("gradeImportConfirm"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(QStringLiteral("确认导入"));
    box->setText(QStringLiteral("确认导入"));
    box->setInformativeText(message);
    QPushButton* cancel = box->addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    QPushButton* import = box->addButton(QStringLiteral("导入"), QMessageBox::AcceptRole);
    box->setDefaultButton(import);
    box->setEscapeButton(cancel);
    QObject::connect(box, &QMessageBox::finished, box, [box, import, onImport = std::move(onImport)] {
        if (box->clickedButton() == import && onImport) {
            onImport();
        }
    });
    box->open();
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
