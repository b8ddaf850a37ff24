/*
 * Runs work on Qt's global thread pool and brings its outcome back to the main thread. start()
 * shows the overlay, so it has to be called on the main thread, and packs the callbacks into a
 * shared Continuation. The pool thread turns the work into a failure text, empty for success, and
 * queues finish(). Progress reports use the same queue, so those sent from the work's thread
 * arrive before the end.
 */
#include "ui_kit/BackgroundTask.h"

#include "platform/KivoraError.h"
#include "ui_kit/ProgressOverlay.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QWidget>

namespace {

// Runs `action` on the main thread.
void onMainThread(std::function<void()> action)
{
    // Queued even if the caller is on the main thread already, so `action` does not run inside
    // this call.
    QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

// What the teacher reads when `work` failed; empty when it did not.
QString failureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const KivoraError& error) {
        // A blank message is replaced, because finish() takes an empty text for success.
        return error.userMessage().trimmed().isEmpty() ? QStringLiteral("操作失败，请稍后重试")
                                                       : error.userMessage();
    } catch (...) {
        return QStringLiteral("操作失败，请稍后重试");
    }
    return QString();
}

// The callbacks are only ever touched, and let go, on the main thread.
struct Continuation {
    QPointer<QWidget> presenter;
    QPointer<ProgressOverlay> overlay;
    std::function<void()> onDone;
    std::function<void(const QString&)> onError;

    void finish(const QString& failure)
    {
        if (overlay) {
            overlay->finish();
        }
        // Moved into locals so that the callbacks and what they capture are released when this
        // returns, even if the presenter is gone, and not by whichever thread drops the last
        // reference.
        auto done = std::move(onDone);
        auto error = std::move(onError);
        if (!presenter) {
            return;
        }
        if (failure.isEmpty()) {
            if (done) {
                done();
            }
        } else if (error) {
            error(failure);
        }
    }
};

} // namespace

namespace BackgroundTask {

void Progress::setFraction(double fraction) const
{
    // The pointer is tested on the main thread, when the action runs, since the overlay may have
    // closed in the meantime.
    onMainThread([overlay = overlay_, fraction] {
        if (overlay) {
            overlay->setProgress(fraction);
        }
    });
}

void Progress::setText(const QString& text) const
{
    onMainThread([overlay = overlay_, text] {
        if (overlay) {
            overlay->setText(text);
        }
    });
}

namespace detail {

void start(QWidget* presenter, const QString& text, std::function<void(const Progress&)> work,
           std::function<void()> onDone, std::function<void(const QString&)> onError)
{
    auto continuation = std::make_shared<Continuation>();
    continuation->presenter = presenter;
    continuation->overlay = ProgressOverlay::present(presenter, text);
    continuation->onDone = std::move(onDone);
    continuation->onError = std::move(onError);
    const Progress progress(continuation->overlay);
    QThreadPool::globalInstance()->start([work = std::move(work), progress, continuation]() mutable {
        const QString failure = failureOf([&] { work(progress); });
        onMainThread([continuation, failure] { continuation->finish(failure); });
    });
}

} // namespace detail

} // namespace BackgroundTask
