/*
 * Runs store writes for screens and turns exceptions into an alert and a false result. Saving and
 * deleting both go through runOrAlert() and add their own step after a success. Any of these calls
 * may destroy the screen, so it is watched through a QPointer.
 */
#include "ui_kit/StoreCall.h"

#include "platform/KivoraError.h"
#include "storage/KivoraErrorMessage.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/ViewController.h"

#include <QPointer>
#include <QWidget>

bool runOrAlert(QWidget* presenter, const QString& failureTitle, const std::function<void()>& call)
{
    const QPointer<QWidget> guard(presenter);
    QString message;
    try {
        call();
        return true;
    } catch (const KivoraError& error) {
        message = error.userMessage();
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    }
    if (guard) {
        // A failure always says so, even when its error carries no text.
        SimpleAlert::present(guard, failureTitle, KivoraErrorMessage::sanitize(message));
    }
    return false;
}

bool saveAndPop(ViewController* editor, const std::function<void()>& write)
{
    const QPointer<ViewController> guard(editor);
    if (!runOrAlert(editor, QStringLiteral("无法保存"), write)) {
        return false;
    }
    // The write may have closed the editor already; the save still counts as done.
    if (guard) {
        guard->popSelf();
    }
    return true;
}

void confirmAndDelete(QWidget* presenter, const QString& title, const QString& message,
                      std::function<void()> call, std::function<void()> deleted)
{
    const QPointer<QWidget> guard(presenter);
    SimpleAlert::confirmDestructive(presenter, title, message, [guard, call, deleted] {
        // The screen is checked before the call, as the answer may come late, and again after it,
        // as the call may destroy the screen.
        if (guard && runOrAlert(guard, QStringLiteral("无法删除"), call) && guard && deleted) {
            deleted();
        }
    });
}
