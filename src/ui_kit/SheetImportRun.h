#pragma once

#include "spreadsheet/NameGuesses.h"
#include "spreadsheet/SheetPick.h"
#include "ui_kit/BackgroundTask.h"
#include "ui_kit/ViewController.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

class QDialog;

// A spreadsheet import: what a picked file would write, read off the main
// thread and confirmed before anything is written, then the import itself.
namespace SheetImportRun {

namespace detail {
void tellDone(ViewController* screen, const QString& summary, bool wroteNothing, const QString& nothingRead);
void tellFailure(ViewController* screen, const QString& message);
} // namespace detail

// "选择工作表": the pick's question, a button per sheet and "取消", which
// Enter and Escape answer. `onChosen` gets the sheet chosen.
QDialog* chooseSheet(QWidget* presenter, const SheetPick& pick,
                     std::function<void(const QString& sheet)> onChosen);

// "确认导入" with `message` under the worksheet read among several, and over
// the rows found by name alone; "取消" and "导入", only "导入" running
// `onImport`. Enter presses "导入", or "取消" when `backPreferred` or when
// every row found was found by its name alone.
QDialog* confirm(QWidget* presenter, const QString& objectName, const SheetPick& sheet,
                 const QString& message, const NameGuesses& guesses, std::function<void()> onImport,
                 bool backPreferred = false);

// Reads `read(sheet)` behind `text` off the main thread, first with no sheet
// named; while the preview leaves the choice among the book's sheets open
// (its `sheet` member, a SheetPick), the teacher chooses one and it is read
// again. `onRead` gets the preview of the sheet read; a failure says "无法导入".
// Once the screen is gone, nothing runs.
template <typename Read, typename Preview = std::decay_t<std::invoke_result_t<Read&, const QString&>>>
void readPicked(ViewController* screen, const QString& text, Read read,
                std::type_identity_t<std::function<void(const Preview&)>> onRead, const QString& sheet = {})
{
    QPointer<ViewController> guard(screen);
    BackgroundTask::run(
        screen, text, [read, sheet]() mutable { return read(sheet); },
        [guard, text, read, onRead](const Preview& preview) {
            if (!guard) {
                return;
            }
            if (!preview.sheet.isOpen()) {
                onRead(preview);
                return;
            }
            chooseSheet(guard, preview.sheet, [guard, text, read, onRead](const QString& chosen) {
                if (guard) {
                    readPicked(guard.data(), text, read, onRead, chosen);
                }
            });
        },
        [guard](const QString& message) {
            if (guard) {
                detail::tellFailure(guard, message);
            }
        });
}

// `work` behind "正在导入…". When it ends, `reload` runs and the screen says
// "导入完成" with the result's summary() or, when `wroteNothing` holds for the
// result, "无法导入" with `nothingRead`; a failure says "无法导入" with its
// message. Once the screen is gone, nothing runs.
template <typename Work, typename Result = std::decay_t<std::invoke_result_t<Work&>>>
void run(ViewController* screen, Work work, std::function<void()> reload,
         std::type_identity_t<std::function<bool(const Result&)>> wroteNothing = {},
         const QString& nothingRead = QString())
{
    BackgroundTask::run(
        screen, QStringLiteral("正在导入…"), std::move(work),
        [screen, reload = std::move(reload), wroteNothing = std::move(wroteNothing),
         nothingRead](const Result& result) {
            reload();
            detail::tellDone(screen, result.summary(), wroteNothing && wroteNothing(result), nothingRead);
        },
        [screen](const QString& message) { detail::tellFailure(screen, message); });
}

} // namespace SheetImportRun
