// The seating screen's "表格" menu: the list template, the import and the
// PDF and workbook exports.
#include "seating/SeatingViewController.h"

#include "platform/KivoraError.h"
#include "seating/SeatingExcelService.h"
#include "seating/SeatingExport.h"
#include "seating/SeatingMenu.h"
#include "seating/SeatingStore.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/PickedFile.h"
#include "ui_kit/ShareSheet.h"

#include <QMenu>
#include <QPointer>

void SeatingViewController::sheetTap()
{
    QMenu* menu = SeatingMenu::make(this, QStringLiteral("seatingSheetMenu"), QStringLiteral("座位表表格"),
                                    studentView_
                                        ? QStringLiteral("导出按当前学生视角；导入按学号或姓名匹配本班学生。")
                                        : QStringLiteral("导出按当前教师视角；导入按学号或姓名匹配本班学生。"));
    QPointer<SeatingViewController> self(this);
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

void SeatingViewController::shareOrAlert(const QString& failureTitle, const std::function<QString()>& makeFile)
{
    ShareSheet::presentWritten(this, failureTitle, makeFile);
}

void SeatingViewController::pickImport()
{
    QPointer<SeatingViewController> self(this);
    FilePicker::pickOne(this, FilePicker::Kind::Spreadsheets, [self](const FilePicker::Handle& file) {
        if (self && file) {
            self->importFile(file->path());
        }
    });
}

void SeatingViewController::importFile(const QString& path)
{
    try {
        const auto [imported, result] = SeatingExcelService::importFile(path, chart_, students_);
        if (result.readNothing()) {
            presentSimpleAlert(QStringLiteral("无法导入"),
                               QStringLiteral("没有读到有效座位。请使用带「排 / 列 / 学号或姓名」的模板。"));
            return;
        }
        SeatingStore::shared().save(imported);
        chart_ = imported;
        presentSimpleAlert(QStringLiteral("导入完成"), result.summary());
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法导入"), error.userMessage());
    }
}
