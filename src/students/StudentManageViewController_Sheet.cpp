/*
 * Handles the roster's spreadsheet menu: column choice, template, export, class QR codes and
 * import. An import goes through reading the picked file into a preview, a refusal or a question
 * to the teacher, then writing the rows and reloading the roster. The preview carries the rows it
 * counted, so what is written after the confirmation is what was read before it, not a second
 * reading of the file.
 */
#include "platform/KivoraError.h"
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

// "取消" and "导入"; `onImport` runs only for "导入". The sheet read among
// several, rows that would rename stored students, and rows that would add
// students of names the class has under other numbers are named first; when
// most rows rename or every row adds such a student, Enter goes back instead
// of importing.
void confirmImport(QWidget* presenter, const StudentImportPreview& preview, std::function<void()> onImport)
{
    QString message =
        QStringLiteral("读到 %1 名学生。只需姓名和学号即可导入；按学号匹配，已有则更新，没有则新增。")
            .arg(preview.rows);
    // Each warning that applies becomes a paragraph of its own, renames first.
    for (const QString& warning : {preview.renameWarning(), preview.sameNameWarning()}) {
        if (!warning.isEmpty()) {
            message += QStringLiteral("\n\n") + warning;
        }
    }
    // The last argument makes going back the default. Of 10 rows, 6 renames are enough (12 > 10),
    // while 5 are not (10 > 10 fails).
    SheetImportRun::confirm(presenter, QStringLiteral("studentImportConfirm"), preview.sheet, message, {},
                            std::move(onImport), preview.onlySameNameNewStudents || preview.mostlyRenames());
}

} // namespace

void StudentManageViewController::sheetTap()
{
    const QString message = QStringLiteral("当前列：") +
                            SheetColumnStore::selectedIds(SheetColumnKind::Student).join(QStringLiteral("、")) +
                            QStringLiteral("。导入仍按表格里实际有的列读取。");
    // The menu's actions may be chosen after the screen has gone, so each goes through a guarded
    // pointer and then does nothing.
    QPointer<StudentManageViewController> self(this);
    // Takes a member function, so that the check for a living screen is written once for all the
    // entries below.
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

// A plain function pointer can capture nothing, so the writing cannot depend on this screen; the
// template and the export differ only in the function and the title of a failure.
void StudentManageViewController::shareWritten(QString (*write)(), const QString& failureTitle)
{
    ShareSheet::presentWritten(this, failureTitle, write);
}

void StudentManageViewController::openClassQR()
{
    bool hasStudents = false;
    try {
        // Asks the store for the whole class instead of looking at the model, whose rows may be
        // narrowed by a search: a keyword without matches must not make the class look empty. A
        // failed read counts as no students.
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

// The reading step holds the file handle and not the screen, which keeps the file available for as
// long as a sheet may still be read from it. It takes the sheet name as a parameter, so the same
// file can be read for another sheet. The later steps use a guarded pointer, as the screen may
// close meanwhile.
void StudentManageViewController::importPickedFile(std::shared_ptr<PickedFile> file)
{
    QPointer<StudentManageViewController> self(this);
    SheetImportRun::readPicked(
        this, QStringLiteral("正在读取表格…"),
        [file](const QString& sheet) { return StudentExcelService::previewFile(file->path(), sheet); },
        [self](const StudentImportPreview& preview) {
            if (!self) {
                return;
            }
            // With no row to import there is nothing to confirm. A sheet holding only the
            // template's sample row gets its own reason, because its headings are fine and only
            // the students are lacking.
            if (preview.rows == 0) {
                const QString why =
                    preview.onlyTemplateSample
                        ? QStringLiteral("表中只有模板的示例行，请先填写学生再导入。")
                        : QStringLiteral("没有读到有效学生行，请检查表头是否包含「姓名」和「学号」。");
                self->presentSimpleAlert(QStringLiteral("无法导入"), preview.table.refusalNamingSheet(why));
                return;
            }
            // The table is copied because preview is only a reference, while the answer may come
            // after this callback has returned.
            confirmImport(self, preview, [self, table = preview.table] {
                if (self) {
                    self->performImport(table);
                }
            });
        });
}

void StudentManageViewController::performImport(const SheetTable& table)
{
    // The class is fixed now: rows are written into it only while it stays current.
    const QString classId = ClassStore::shared().currentClassId();
    SheetImportRun::run(
        this,
        [table, classId] {
            // A named local, so the pin lasts until importTable has returned; a temporary would be
            // gone before the first row.
            const PinnedClass pin(classId);
            return StudentExcelService::importTable(table.rows, table.sheetName);
        },
        [this] { reload(); });
}
