#pragma once

#include "grades/GradeExcelImportResult.h"
#include "storage/PinnedClass.h"
#include "ui_kit/BackgroundTask.h"
#include "ui_kit/ViewController.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <utility>

class QDialog;

// How the grade screens run their spreadsheet work: off the main thread behind
// the progress overlay, for the class that was current when the teacher asked,
// so a class switch meanwhile cannot split the data.
namespace GradeSheetActions {

QString currentClassId();

// `work`, made to run for the class current now even when the teacher has
// switched class by the time it runs.
template <typename Work> auto pinnedToCurrentClass(Work work)
{
    return [work, classId = currentClassId()]() mutable {
        const PinnedClass pin(classId);
        return work();
    };
}

// Runs `work` for the class current now; `onDone` gets its result, a failure
// shows `failureTitle` with the error's text. Nothing runs once the screen is gone.
template <typename Work, typename Done>
void run(ViewController* screen, const QString& text, const QString& failureTitle, Work work, Done onDone)
{
    QPointer<ViewController> guard(screen);
    BackgroundTask::run(screen, text, pinnedToCurrentClass(std::move(work)), onDone,
                        [guard, failureTitle](const QString& message) {
                            if (guard) {
                                guard->presentSimpleAlert(failureTitle, message);
                            }
                        });
}

// Makes a file and offers it in the share sheet; a failure shows `failureTitle`.
void share(ViewController* screen, const QString& failureTitle, std::function<QString()> make);

// "读取工作表「3班」" above `message`, so a teacher sees which sheet of a
// book the import read; `message` alone for delimited text.
QString namingSheet(const QString& sheetName, const QString& message);

// "确认导入" with "取消" and "导入"; only "导入" runs `onImport`.
QDialog* confirmImport(QWidget* presenter, const QString& message, std::function<void()> onImport);

// Imports; on success `reload` runs before the alert "导入完成" with the
// summary, a failure shows "无法导入".
void runImport(ViewController* screen, std::function<GradeExcelImportResult()> work, std::function<void()> reload);

} // namespace GradeSheetActions
