#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class ProgressOverlay;
class QWidget;

// Long work (imports, exports, backup, text recognition) off the main thread,
// behind a ProgressOverlay over the presenter's window:
//
//   BackgroundTask::run(this, QStringLiteral("正在导入…"),
//       [path] { return Importer::read(path); },            // on the thread pool
//       [this](ImportSummary summary) { show(summary); },   // on the main thread
//       [this](const QString& message) { presentSimpleAlert(QStringLiteral("无法导入"), message); });
//
// `work` may take a `const BackgroundTask::Progress&` to move the bar. An
// exception thrown by `work` reaches `onError` as a message: a KivoraError's
// userMessage(), else "操作失败，请稍后重试". When the presenter is gone by the
// time the work ends, neither callback runs.
namespace BackgroundTask {

// Reports progress from the work's thread to the overlay.
class Progress {
public:
    explicit Progress(QPointer<ProgressOverlay> overlay)
        : overlay_(std::move(overlay))
    {
    }
    // 0 to 1.
    void setFraction(double fraction) const;
    void setText(const QString& text) const;

private:
    QPointer<ProgressOverlay> overlay_;
};

namespace detail {

// Runs `work` on the thread pool, then on the main thread either `onDone` or
// `onError` with the message of the exception `work` threw.
void start(QWidget* presenter, const QString& text, std::function<void(const Progress&)> work,
           std::function<void()> onDone, std::function<void(const QString&)> onError);

template <typename Work> decltype(auto) invokeWork(Work& work, const Progress& progress)
{
    if constexpr (std::is_invocable_v<Work&, const Progress&>) {
        return work(progress);
    } else {
        return work();
    }
}

} // namespace detail

template <typename Work, typename Done>
void run(QWidget* presenter, const QString& text, Work work, Done onDone,
         std::function<void(const QString& errorMessage)> onError = {})
{
    using Result = std::decay_t<decltype(detail::invokeWork(work, std::declval<const Progress&>()))>;
    if constexpr (std::is_void_v<Result>) {
        detail::start(
            presenter, text, [work](const Progress& progress) mutable { detail::invokeWork(work, progress); },
            [onDone]() mutable { onDone(); }, std::move(onError));
    } else {
        auto result = std::make_shared<std::optional<Result>>();
        detail::start(
            presenter, text,
            [work, result](const Progress& progress) mutable {
                result->emplace(detail::invokeWork(work, progress));
            },
            [onDone, result]() mutable { onDone(std::move(**result)); }, std::move(onError));
    }
}

} // namespace BackgroundTask
