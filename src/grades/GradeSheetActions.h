#pragma once

#include "grades/GradeExcelImportResult.h"
#include "spreadsheet/NameGuesses.h"
#include "spreadsheet/SheetPick.h"
#include "storage/PinnedClass.h"
#include "ui_kit/BackgroundTask.h"
#include "ui_kit/SheetImportRun.h"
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
    return [ work, classId = currentClassId() ](
        const auto&... arguments) mutable requires std::is_invocable_v<Work&, decltype(arguments)...>
    {
        const PinnedClass pin(classId);
        return work(arguments...);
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

// Reads a picked file's preview for the class current now (`read` gets the
// worksheet the teacher chose, or none), asking which sheet of a book to
// read while that is open; `onRead` gets the preview.
template <typename Read, typename Preview = std::decay_t<std::invoke_result_t<Read&, const QString&>>>
void readPreview(ViewController* screen, Read read,
                 std::type_identity_t<std::function<void(const Preview&)>> onRead)
{
    SheetImportRun::readPicked(screen, QStringLiteral("正在读取…"), pinnedToCurrentClass(std::move(read)),
                               std::move(onRead));
}

// "确认导入" naming the sheet read among several and the rows found by name
// alone, with "取消" and "导入"; only "导入" runs `onImport`.
QDialog* confirmImport(QWidget* presenter, const SheetPick& sheet, const QString& message,
                       const NameGuesses& guesses, std::function<void()> onImport);

// Imports; on success `reload` runs before the alert "导入完成" with the
// summary, a failure shows "无法导入".
void runImport(ViewController* screen, std::function<GradeExcelImportResult()> work, std::function<void()> reload);

} // namespace GradeSheetActions
