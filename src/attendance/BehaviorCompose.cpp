/*
 * Lets the user pick a behaviour kind and write or change a behaviour record in a text dialog.
 * add() and edit() each build one write function and hand it to two paths: the save button, and
 * leaving the screen while the dialog is open. Both paths end in save(), so failures are shown and
 * onSaved runs by the same rules either way.
 */
#include "attendance/BehaviorCompose.h"

#include "platform/KivoraError.h"
#include "storage/BehaviorRecord.h"
#include "storage/StudentStore.h"
#include "ui_kit/ActionSheet.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/OpenPrompt.h"
#include "ui_kit/SimpleAlert.h"

#include <QMenu>
#include <QPointer>

namespace BehaviorCompose {

namespace {

QString dialogTitle(const QString& studentName, BehaviorKind kind)
{
    return studentName + QStringLiteral(" · ") + behaviorKindTitle(kind);
}

// Runs the store write; a refusal is shown over `from` (when it is still
// there) and `onSaved` runs only after a success.
bool save(const QPointer<QWidget>& from, const std::function<void()>& write, const std::function<void()>& onSaved)
{
    try {
        write();
    } catch (const std::exception& error) {
        if (from) {
            // KivoraError has a message meant for the user; other exceptions fall back on the text
            // of what().
            const auto* known = dynamic_cast<const KivoraError*>(&error);
            SimpleAlert::present(from, QStringLiteral("无法保存"),
                                 known ? known->userMessage() : QString::fromUtf8(error.what()));
        }
        return false;
    }
    // Stands outside the try block, so an exception thrown by the callback is not reported as a
    // failed write.
    if (onSaved) {
        onSaved();
    }
    return true;
}

// "保存" writes the text while the dialog is open: a refusal shows over the
// dialog, which stays with what was typed.
std::function<bool(QWidget*, const QString&)> savedHere(const std::function<void(const QString&)>& write,
                                                        const std::function<void()>& onSaved)
{
    // Both functions are captured by value, because the dialog calls them after add() or edit()
    // has returned.
    return [write, onSaved](QWidget* prompt, const QString& content) {
        return save(
            prompt, [&] { write(content); }, onSaved);
    };
}

// Leaving the screen with a new text writes it as "保存" does, and stops
// when that fails.
void saveOnLeaving(QDialog* prompt, const QPointer<QWidget>& presenter,
                   const std::function<void(const QString&)>& write, const std::function<void()>& onSaved)
{
    // A prompt without an OpenPrompt gets no saving on leaving. A refusal here is shown over the
    // presenter rather than the dialog, and value(0) gives an empty string if the list has no
    // texts.
    if (OpenPrompt* open = OpenPrompt::of(prompt)) {
        open->saveWith([presenter, write, onSaved](const QStringList& texts) {
            return save(presenter, [&] { write(texts.value(0)); }, onSaved);
        });
    }
}

} // namespace

QString placeholder(BehaviorKind kind)
{
    switch (kind) {
    case BehaviorKind::Praise:
        return QStringLiteral("例如：课堂上主动发言");
    case BehaviorKind::Progress:
        return QStringLiteral("例如：作业正确率明显提高");
    case BehaviorKind::Homework:
        return QStringLiteral("例如：未交语文练习 / 书写工整");
    case BehaviorKind::Discipline:
        return QStringLiteral("例如：课间追逐打闹");
    case BehaviorKind::Duty:
        return QStringLiteral("例如：认真打扫教室");
    // Takes the general hint below. The switch has no default, so a compiler can warn when a new
    // kind is added without an example.
    case BehaviorKind::Other:
        break;
    }
    return QStringLiteral("请填写具体表现");
}

void pickKind(QWidget* from, const QString& title, std::function<void(BehaviorKind)> then)
{
    QMenu* sheet = ActionSheet::make(from, QStringLiteral("behaviorKindSheet"), title);
    for (BehaviorKind kind : allCases<BehaviorKind>()) {
        QObject::connect(sheet->addAction(behaviorKindTitle(kind)), &QAction::triggered, sheet,
                         [then, kind] { then(kind); });
    }
    // Has no handler, so cancelling closes the choice without calling `then`.
    sheet->addAction(QStringLiteral("取消"));
    DesktopSheetPresenter::presentActionSheet(sheet, from);
}

void add(QWidget* from, const QString& studentName, const QString& studentLocalId, const QString& date,
         BehaviorKind kind, std::function<void()> onSaved)
{
    QPointer<QWidget> presenter(from);
    const std::function<void(const QString&)> write = [studentLocalId, date, kind](const QString& content) {
        StudentStore::shared().addBehavior(studentLocalId, date, kind, content);
    };
    QDialog* prompt = SimpleAlert::promptTextUntilSaved(
        from, dialogTitle(studentName, kind), QStringLiteral("写入该学生档案，同一天可记多条"),
        placeholder(kind), savedHere(write, onSaved), QStringLiteral("保存"));
    saveOnLeaving(prompt, presenter, write, onSaved);
}

void edit(QWidget* from, const BehaviorRecord& record, const QString& studentName,
          std::function<void()> onSaved)
{
    QPointer<QWidget> presenter(from);
    // Only the id is copied out of `record`, which therefore need not outlive this call although
    // the dialog does. A save passes the new text and no value for the argument before it.
    const std::function<void(const QString&)> write = [localId = record.localId](const QString& content) {
        StudentStore::shared().updateBehavior(localId, std::nullopt, content);
    };
    QDialog* prompt = SimpleAlert::promptTextUntilSaved(
        from, dialogTitle(studentName, record.kind), record.occurDate, placeholder(record.kind),
        savedHere(write, onSaved), QStringLiteral("保存"), record.content);
    saveOnLeaving(prompt, presenter, write, onSaved);
}

} // namespace BehaviorCompose
