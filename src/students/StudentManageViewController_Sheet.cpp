#include "platform/KivoraError.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/ClassStore.h"
#include "storage/PinnedClass.h"
#include "storage/SheetColumnStore.h"
#include "storage/StudentStore.h"
#include "students/StudentExcelService.h"
#include "students/StudentManageViewController.h"
#include "ui_kit/BackgroundTask.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ScreenRegistry.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SheetColumnSettingsViewController.h"
#include "ui_kit/SheetImportRun.h"
#include "ui_kit/SimpleAlert.h"

#include <QDialog>
#include <QPointer>

namespace {

// "取消" and "导入"; `onImport` runs only for "导入". Rows that would add
// students of names the class has under other numbers are named first, and
// when every row is one, Enter goes back instead of importing.
void confirmImport(QWidget* presenter, const StudentImportPreview& preview, std::function<void()> onImport)
{
    QString message =
        QStringLiteral("读到 %1 名学生。只需姓名和学号即可导入；按学号匹配，已有则更新，没有则新增。")
            .arg(preview.rows);
    if (const QString warning = preview.sameNameWarning(); !warning.isEmpty()) {
        message += QStringLiteral("\n\n") + warning;
    }
    using Action = SimpleAlert::AlertAction;
    auto* box = SimpleAlert::presentChoices(presenter, QStringLiteral("确认导入"), message,
                                            {{QStringLiteral("取消"), Action::Style::Cancel, {}},
                                             {QStringLiteral("导入"), Action::Style::Default,
                                              std::move(onImport), !preview.onlySameNameNewStudents}});
    box->setObjectName(QStringLiteral("studentImportConfirm"));
}

} // namespace

void StudentManageViewController::sheetTap()
{
    const QString message = QStringLiteral("当前列：") +
                            SheetColumnStore::selectedIds(SheetColumnKind::Student).join(QStringLiteral("、")) +
                            QStringLiteral("。导入仍按表格里实际有的列读取。");
    QPointer<StudentManageViewController> self(this);
    const auto action = [self](const QString& title, void (StudentManageViewController::*run)()) {
        return DesktopAction{title, false, [self, run] {
                                 if (self) {
                                     (self->*run)();
                                 }
                             }};
    };
    DesktopChoice::presentActions(barButton(QStringLiteral("studentSheetButton")), QStringLiteral("学生表格"), message,
                                  {action(QStringLiteral("自定义列"), &StudentManageViewController::openColumnSettings),
                                   action(QStringLiteral("下载导入模板"), &StudentManageViewController::shareTemplate),
                                   action(QStringLiteral("导入表格"), &StudentManageViewController::pickImportFile),
                                   action(QStringLiteral("导出当前名单"), &StudentManageViewController::shareExport),
                                   action(QStringLiteral("班级二维码"), &StudentManageViewController::openClassQR),
                                   DesktopAction{QStringLiteral("取消"), false, {}}});
}

void StudentManageViewController::openColumnSettings()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new SheetColumnSettingsViewController(SheetColumnKind::Student));
    }
}

void StudentManageViewController::shareTemplate()
{
    shareWritten(&StudentExcelService::templateFile, QStringLiteral("无法生成模板"));
}

void StudentManageViewController::shareExport()
{
    shareWritten(&StudentExcelService::exportAll, QStringLiteral("无法导出"));
}

void StudentManageViewController::shareWritten(QString (*write)(), const QString& failureTitle)
{
    ShareSheet::presentWritten(this, failureTitle, write);
}

void StudentManageViewController::openClassQR()
{
    bool hasStudents = false;
    try {
        hasStudents = !StudentStore::shared().list().isEmpty();
    } catch (const KivoraError&) {
        hasStudents = false;
    }
    if (!hasStudents) {
        presentSimpleAlert(QStringLiteral("还没有学生"), QStringLiteral("请先添加或导入学生，再打印班级二维码。"));
        return;
    }
    NavigationController* navigation = navigationController();
    const auto& factory = ScreenRegistry::shared().studentQRRoster;
    if (navigation && factory) {
        navigation->push(factory());
    }
}

void StudentManageViewController::pickImportFile()
{
    FilePicker::pickOne(this, FilePicker::Kind::Spreadsheets,
                        [this](FilePicker::Handle file) { importPickedFile(std::move(file)); });
}

void StudentManageViewController::importPickedFile(std::shared_ptr<PickedFile> file)
{
    QPointer<StudentManageViewController> self(this);
    BackgroundTask::run(
        this, QStringLiteral("正在读取表格…"),
        // The copy goes with the last handle, once it is read.
        [file = std::move(file)]() mutable {
            SheetTable table = ExcelIO::readTable(file->path());
            file.reset();
            StudentImportPreview preview = StudentExcelService::previewImport(table.rows);
            return std::pair(std::move(table), std::move(preview));
        },
        [self](const std::pair<SheetTable, StudentImportPreview>& read) {
            const SheetTable& table = read.first;
            const StudentImportPreview& preview = read.second;
            if (!self) {
                return;
            }
            if (preview.rows == 0) {
                self->presentSimpleAlert(QStringLiteral("无法导入"),
                                         table.refusalNamingSheet(QStringLiteral(
                                             "没有读到有效学生行，请检查表头是否包含「姓名」和「学号」。")));
                return;
            }
            confirmImport(self, preview, [self, table] {
                if (self) {
                    self->performImport(table);
                }
            });
        },
        [self](const QString& message) {
            if (self) {
                self->presentSimpleAlert(QStringLiteral("无法导入"), message);
            }
        });
}

void StudentManageViewController::performImport(const SheetTable& table)
{
    // The class is fixed now: rows are written into it only while it stays current.
    const QString classId = ClassStore::shared().currentClassId();
    SheetImportRun::run(
        this,
        [table, classId] {
            const PinnedClass pin(classId);
            return StudentExcelService::importTable(table.rows, table.sheetName);
        },
        [this] { reload(); });
}
