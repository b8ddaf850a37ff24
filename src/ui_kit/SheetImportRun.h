#pragma once

#include "ui_kit/BackgroundTask.h"
#include "ui_kit/ViewController.h"

#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

// A spreadsheet import off the main thread behind "正在导入…". When `work`
// ends, `reload` runs and the screen says "导入完成" with the result's
// summary() or, when `wroteNothing` holds for the result, "无法导入" with
// `nothingRead`; a failure says "无法导入" with its message. Once the screen
// is gone, nothing runs.
namespace SheetImportRun {

namespace detail {
void tellDone(ViewController* screen, const QString& summary, bool wroteNothing, const QString& nothingRead);
void tellFailure(ViewController* screen, const QString& message);
} // namespace detail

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
