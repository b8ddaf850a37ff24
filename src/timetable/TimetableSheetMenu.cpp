/*
 * Offers a menu that writes a timetable sheet and shares it, or picks a spreadsheet and imports
 * it. Each of these actions is wrapped so that it runs only while the screen still exists. An
 * import passes from the file picker to a run that gets the import itself, the caller's `reload`,
 * a test for an empty result and the message for that case.
 */
#include "timetable/TimetableSheetMenu.h"

#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "timetable/TimetableExcelService.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SheetImportRun.h"
#include "ui_kit/ViewController.h"

#include <QPointer>

namespace {

// Writes a file with `make` and offers it; a failure is shown under `failureTitle`.
void share(ViewController* screen, const QString& failureTitle, const std::function<QString()>& make)
{
    QString path;
    try {
        path = make();
    } catch (const KivoraError& error) {
        screen->presentSimpleAlert(failureTitle, error.userMessage());
        // Leaves before the share sheet, which would otherwise be given an empty path.
        return;
    }
    ShareSheet::present(screen, {path});
}

void importPicked(ViewController* screen, const FilePicker::Handle& file, bool replaceExisting,
                  const std::function<void()>& reload)
{
    // The class is fixed now; the import refuses to write into another one.
    const QString classId = ClassStore::shared().currentClassId();
    SheetImportRun::run(
        screen,
        [file, replaceExisting, classId] {
            return TimetableExcelService::importFile(file->path(), replaceExisting, classId);
        },
        reload,
        [](const TimetableExcelImportResult& result) {
            // Skipped entries also count as something read: 0 lessons written with 3 skipped is
            // not an empty sheet, so the message below would be misleading there.
            return result.lessonsWritten == 0 && result.skipped.isEmpty();
        },
        QStringLiteral("没有读到有效课程。请使用带「星期 / 节次 / 科目」的模板。"));
}

void pickAndImport(ViewController* screen, bool replaceExisting, const std::function<void()>& reload)
{
    FilePicker::pickOne(screen, FilePicker::Kind::Spreadsheets,
                        [screen, replaceExisting, reload](FilePicker::Handle file) {
                            importPicked(screen, file, replaceExisting, reload);
                        });
}

} // namespace

namespace TimetableSheetMenu {

void present(ViewController* screen, QWidget* anchor, TimetableWeekFilter filter,
             std::function<void()> reload)
{
    QPointer<ViewController> guard(screen);
    // The screen is checked when an action is chosen, not when the menu is built, since it may be
    // closed in between.
    const auto run = [guard](const std::function<void(ViewController*)>& work) {
        return [guard, work] {
            if (guard) {
                work(guard.data());
            }
        };
    };
    const QList<DesktopAction> actions{
        {QStringLiteral("下载导入模板"), false, run([](ViewController* s) {
             share(s, QStringLiteral("无法生成模板"), [] { return TimetableExcelService::templateFile(); });
         })},
        {QStringLiteral("导入 Excel（覆盖已有课程）"), false,
         run([reload](ViewController* s) { pickAndImport(s, true, reload); })},
        {QStringLiteral("导入 Excel（追加）"), false,
         run([reload](ViewController* s) { pickAndImport(s, false, reload); })},
        {QStringLiteral("导出当前课表"), false, run([filter](ViewController* s) {
             // The filter is captured by value, so the export uses the one in force when the menu
             // was opened.
             share(s, QStringLiteral("无法导出"),
                   [filter] { return TimetableExcelService::exportFile(filter); });
         })},
        {QStringLiteral("取消"), false, {}},
    };
    // Without an anchor the menu is attached to the screen itself.
    DesktopChoice::presentActions(
        anchor ? anchor : screen, QStringLiteral("课程表表格"),
        QStringLiteral(
            "按「星期 / 节次 / 科目」导入。节次名称需与设置里已有节次一致。导出为当前筛选下的课表网格。"),
        actions);
}

} // namespace TimetableSheetMenu
