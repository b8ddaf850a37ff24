// The seating screen's "表格" menu: the list template, the import and the
// PDF and workbook exports.
#include "platform/KivoraError.h"
#include "seating/SeatingExcelService.h"
#include "seating/SeatingExport.h"
#include "seating/SeatingMenu.h"
#include "seating/SeatingStore.h"
#include "seating/SeatingViewController.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/PickedFile.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SheetImportRun.h"

#include <QMenu>
#include <QPointer>
#include <QSet>

void SeatingViewController::sheetTap()
{
    // The caption names the current side because both exports are drawn from it.
    QMenu* menu = SeatingMenu::make(this, QStringLiteral("seatingSheetMenu"), QStringLiteral("座位表表格"),
                                    studentView_
                                        ? QStringLiteral("导出按当前学生视角；导入按学号或姓名匹配本班学生。")
                                        : QStringLiteral("导出按当前教师视角；导入按学号或姓名匹配本班学生。"));
    QPointer<SeatingViewController> self(this);
    // Takes a member function, so each entry below is a title and a method; the stored action
    // checks that the screen still exists before calling it.
    const auto add = [&](const QString& title, void (SeatingViewController::*action)()) {
        menu->addAction(title, this, [self, action] {
            if (self) {
                (self->*action)();
            }
        });
    };
    add(QStringLiteral("下载导入模板"), &SeatingViewController::shareTemplate);
    add(QStringLiteral("导入 Excel"), &SeatingViewController::pickImport);
    add(QStringLiteral("导出 PDF"), &SeatingViewController::exportPDF);
    add(QStringLiteral("导出 Excel（视角图）"), &SeatingViewController::exportExcel);
    DesktopSheetPresenter::presentActionSheet(menu, this, sheetAnchor());
}

void SeatingViewController::shareTemplate()
{
    // The template is given no side, unlike the two exports, which pass studentView_ so that the
    // file matches the screen.
    shareOrAlert(QStringLiteral("无法生成模板"), [this] { return SeatingExcelService::templateFile(chart_, studentMap_); });
}

void SeatingViewController::exportPDF()
{
    shareOrAlert(QStringLiteral("无法导出"), [this] { return SeatingExport::pdf(chart_, studentMap_, studentView_); });
}

void SeatingViewController::exportExcel()
{
    shareOrAlert(QStringLiteral("无法导出"), [this] { return SeatingExport::excel(chart_, studentMap_, studentView_); });
}

// Takes a function instead of a finished file, so that making the file happens inside
// presentWritten(), where a failure can be shown under `failureTitle`.
void SeatingViewController::shareOrAlert(const QString& failureTitle, const std::function<QString()>& makeFile)
{
    ShareSheet::presentWritten(this, failureTitle, makeFile);
}

void SeatingViewController::pickImport()
{
    QPointer<SeatingViewController> self(this);
    FilePicker::pickOne(this, FilePicker::Kind::Spreadsheets, [self](const FilePicker::Handle& file) {
        // An empty handle ends the import here without a message.
        if (self && file) {
            self->importFile(file);
        }
    });
}

// Asks before an import that would take seats from students, that read one
// sheet of a book among several, or that found students by a name alone.
void SeatingViewController::importFile(const FilePicker::Handle& file, const QString& sheet)
{
    // Nothing is stored while the sheet is read and checked: chart_ and the store change only in
    // saveImported().
    try {
        const auto [imported, result] =
            SeatingExcelService::importFile(file->path(), chart_, students_, sheet);
        // The book still needs a sheet chosen. The choice calls importFile() again with that name,
        // and the handle is captured by value so the same file can be read a second time.
        if (result.sheet.isOpen()) {
            QPointer<SeatingViewController> self(this);
            SheetImportRun::chooseSheet(this, result.sheet, [self, file](const QString& chosen) {
                if (self) {
                    self->importFile(file, chosen);
                }
            });
            return;
        }
        if (result.readNothing()) {
            presentSimpleAlert(QStringLiteral("无法导入"),
                               QStringLiteral("没有读到有效座位。请使用带「排 / 列 / 学号或姓名」的模板。"));
            return;
        }
        // Counted against the chart now on screen, before anything is replaced.
        const int unseated = studentsLosingSeats(imported);
        // The import goes ahead unasked only if all three hold: nobody loses a seat, the book left
        // no doubt about the sheet, and no row was matched by a guess. A single guessed row is
        // enough to bring up the confirmation.
        if (unseated == 0 && !result.sheet.amongSeveral && result.guesses.guessedRows() == 0) {
            saveImported(imported, result);
            return;
        }
        // With 40 placed and 2 losing their seats this reads 导入后安排 40 个座位，2 名学生将没有座位。 With none
        // losing a seat it ends after the first part.
        QString message = QStringLiteral("导入后安排 %1 个座位").arg(result.placed);
        message +=
            unseated > 0 ? QStringLiteral("，%1 名学生将没有座位。").arg(unseated) : QStringLiteral("。");
        QPointer<SeatingViewController> self(this);
        // The chart already read is captured and stored on consent, so the file is not read again.
        // The last argument is true when more students lose seats than are placed: 5 against 3
        // gives true, 3 against 3 false.
        SheetImportRun::confirm(
            this, QStringLiteral("seatingImportConfirm"), result.sheet, message, result.guesses,
            [self, imported, result] {
                if (self) {
                    self->saveImported(imported, result);
                }
            },
            unseated > result.placed);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法导入"), error.userMessage());
    }
}

// Compares who sits, not where, so a student who only moves is not counted. If the chart seats A,
// B and C, the import seats B and D, and C is no longer in the class list, only A counts and the
// result is 1.
int SeatingViewController::studentsLosingSeats(const SeatingChart& imported) const
{
    QSet<QString> seatedAfter;
    for (const SeatingSeat& seat : imported.seats) {
        if (seat.studentLocalId) {
            seatedAfter.insert(*seat.studentLocalId);
        }
    }
    int losing = 0;
    for (const SeatingSeat& seat : chart_.seats) {
        if (seat.studentLocalId && studentMap_.contains(*seat.studentLocalId) &&
            !seatedAfter.contains(*seat.studentLocalId)) {
            ++losing;
        }
    }
    return losing;
}

// Stores first and replaces chart_ afterwards, so a failed save leaves the screen's chart as it
// was. It catches the error itself because it can run from the confirmation, outside the try block
// of importFile(), and so that the alert speaks of the import.
void SeatingViewController::saveImported(const SeatingChart& imported, const SeatingExcelImportResult& result)
{
    try {
        SeatingStore::shared().save(imported);
        chart_ = imported;
        presentSimpleAlert(QStringLiteral("导入完成"), result.summary());
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法导入"), error.userMessage());
    }
}
