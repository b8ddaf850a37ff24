/*
 * Shows a phone number in a dialog that can copy it and, where the desktop has a program for tel:
 * links, dial it. present() first handles the numbers that need no such program, then goes through
 * whenTelHandlerKnown(), which queues callers while xdg-mime runs and lets settle() answer them
 * together. The answer is then kept until forgetTelHandler() drops it. As it may come after the
 * presenter is gone, present() and the dialog hold the presenter in a QPointer.
 */
#include "ui_kit/PhonePrompt.h"

#include "platform/DesktopOpener.h"
#include "ui_kit/AlertLook.h"
#include "ui_kit/SimpleAlert.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int kProbeTimeoutMs = 3000;

struct TelHandlerCache {
    std::optional<bool> known;
    std::vector<std::function<void(bool)>> waiting;
    // Bumped by forgetTelHandler(), so a late answer to an older question is dropped.
    int generation = 0;
};

TelHandlerCache& cache()
{
    static TelHandlerCache instance;
    return instance;
}

void settle(int generation, bool hasHandler)
{
    TelHandlerCache& state = cache();
    // The first answer of a generation wins: one probe can report more than once, as when its
    // timeout is followed by the end of the killed process.
    if (generation != state.generation || state.known) {
        return;
    }
    state.known = hasHandler;
    // Moved out before the calls, so that a callback which asks or forgets again cannot change the
    // list being walked. As the answer is already stored, a caller asking from inside a callback
    // gets it directly.
    auto waiting = std::move(state.waiting);
    state.waiting.clear();
    for (auto& answer : waiting) {
        answer(hasHandler);
    }
}

// `xdg-mime query default x-scheme-handler/tel` names the desktop's program
// for tel: links, or prints nothing.
void startProbe()
{
    const int generation = cache().generation;
    auto* process = new QProcess(qApp);
    QObject::connect(process, &QProcess::finished, process, [process, generation](int exitCode) {
        const bool named = exitCode == 0 && !process->readAllStandardOutput().trimmed().isEmpty();
        settle(generation, named);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, generation](QProcess::ProcessError error) {
                         // A process that failed to start never emits finished(), so it is settled
                         // and deleted here. Other errors are left to finished() or the timeout.
                         if (error == QProcess::FailedToStart) {
                             settle(generation, false);
                             process->deleteLater();
                         }
                     });
    // With the process as context, the timer does nothing once the process is deleted.
    QTimer::singleShot(kProbeTimeoutMs, process, [process, generation] {
        settle(generation, false);
        // Killing it brings on finished(), whose handler deletes the process; its own settle()
        // then finds the answer known and changes nothing.
        process->kill();
    });
    process->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                QStringLiteral("x-scheme-handler/tel")});
}

void whenTelHandlerKnown(std::function<void(bool)> answer)
{
    TelHandlerCache& state = cache();
    if (state.known) {
        answer(*state.known);
        return;
    }
    state.waiting.push_back(std::move(answer));
    // Only the first caller in the queue starts a probe; later ones share its answer.
    if (state.waiting.size() == 1) {
        startProbe();
    }
}

void dial(QWidget* presenter, const QString& phone)
{
    // The desktop's opener says whether its tel: program took the number.
    DesktopOpener::openUrl(
        QUrl(QStringLiteral("tel:") + PhonePrompt::dialString(phone)), presenter, [presenter] {
            SimpleAlert::present(presenter, QStringLiteral("提示"), QStringLiteral("无法打开拨号程序"));
        });
}

void showPrompt(QWidget* presenter, const QString& phone, bool canDial)
{
    auto* box = new QMessageBox(presenter->window());
    box->setObjectName(QStringLiteral("phonePrompt"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(phone);
    box->setText(phone);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* copy = box->addButton(QStringLiteral("复制号码"), QMessageBox::ActionRole);
    copy->setObjectName(QStringLiteral("phonePromptCopyButton"));
    QPushButton* call = nullptr;
    if (canDial) {
        call = box->addButton(QStringLiteral("拨打"), QMessageBox::AcceptRole);
        call->setObjectName(QStringLiteral("phonePromptCallButton"));
    }
    QPushButton* cancel = box->addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("phonePromptCancelButton"));
    // Enter dials when there is a call button and copies otherwise.
    box->setDefaultButton(call ? call : copy);
    box->setEscapeButton(cancel);
    AlertLook::styleButton(call ? call : copy, AlertLook::ButtonRole::Default);
    AlertLook::styleButton(cancel, AlertLook::ButtonRole::Cancel);
    if (call) {
        AlertLook::styleButton(copy, AlertLook::ButtonRole::Cancel);
    }
    AlertLook::applyToMessageBox(box);
    // The name is the one Qt gives the text label inside its message box, hence the check for a
    // box without it.
    if (auto* number = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        // Larger than an alert's title: the number is what the teacher reads out.
        number->setStyleSheet(QStringLiteral("font-size: 20px;"));
    }
    QPointer<QWidget> guard(presenter);
    QObject::connect(box, &QMessageBox::finished, box, [box, copy, call, phone, guard] {
        if (box->clickedButton() == copy) {
            // Copies the number as it was given, separators included; only dialling reduces it to
            // digits and plus signs.
            QGuiApplication::clipboard()->setText(phone);
        } else if (call && box->clickedButton() == call && guard) {
            dial(guard, phone);
        }
    });
    // Returns at once; the button pressed is read in the finished() handler above, before the box
    // deletes itself.
    box->open();
}

} // namespace

namespace PhonePrompt {

// Keeps only the digits 0 to 9 and plus signs: "+12 (34) 5-6" becomes "+123456", and a text with
// neither becomes empty.
QString dialString(const QString& phone)
{
    QString result;
    for (const QChar c : phone) {
        if ((c >= u'0' && c <= u'9') || c == u'+') {
            result.append(c);
        }
    }
    return result;
}

void forgetTelHandler()
{
    TelHandlerCache& state = cache();
    state.known.reset();
    // A probe still running carries the old number, so settle() will ignore what it reports.
    ++state.generation;
    // Prompts still waiting ask again with the next probe.
    if (!state.waiting.empty()) {
        startProbe();
    }
}

void present(QWidget* presenter, const QString& phone)
{
    if (!presenter) {
        return;
    }
    if (phone.trimmed().isEmpty()) {
        SimpleAlert::present(presenter, QStringLiteral("提示"), QStringLiteral("暂无家长电话"));
        return;
    }
    // With nothing to dial, the desktop need not be asked, and the text can still be copied.
    if (dialString(phone).isEmpty()) {
        showPrompt(presenter, phone, false);
        return;
    }
    QPointer<QWidget> guard(presenter);
    whenTelHandlerKnown([guard, phone](bool hasHandler) {
        if (guard) {
            showPrompt(guard, phone, hasHandler);
        }
    });
}

} // namespace PhonePrompt
