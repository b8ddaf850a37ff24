/*
 * Puts the questions and the outcome of a spreadsheet import on screen. The sheet choice and the
 * confirmation become SimpleAlert action lists opened without blocking, so both functions return
 * the dialog at once and the answer arrives later through the callback. The outcome goes through
 * the ViewController's own alert.
 */
#include "ui_kit/SheetImportRun.h"

#include "ui_kit/SimpleAlert.h"

#include <QDialog>

namespace SheetImportRun {

namespace detail {

void tellDone(ViewController* screen, const QString& summary, bool wroteNothing, const QString& nothingRead)
{
    if (wroteNothing) {
        screen->presentSimpleAlert(QStringLiteral("无法导入"), nothingRead);
    } else {
        screen->presentSimpleAlert(QStringLiteral("导入完成"), summary);
    }
}

void tellFailure(ViewController* screen, const QString& message)
{
    screen->presentSimpleAlert(QStringLiteral("无法导入"), message);
}

} // namespace detail

QDialog* chooseSheet(QWidget* presenter, const SheetPick& pick,
                     std::function<void(const QString& sheet)> onChosen)
{
    using Action = SimpleAlert::AlertAction;
    QList<Action> actions;
    for (const QString& sheet : pick.options) {
        // The handler runs after this call has returned, so it holds its own copies of the
        // callback and the sheet name.
        actions.append({sheet, Action::Style::Choice, [onChosen, sheet] { onChosen(sheet); }});
    }
    actions.append({QStringLiteral("取消"), Action::Style::Cancel, {}});
    QDialog* box =
        SimpleAlert::presentChoices(presenter, QStringLiteral("选择工作表"), pick.question, actions);
    box->setObjectName(QStringLiteral("sheetChoiceAlert"));
    return box;
}

QDialog* confirm(QWidget* presenter, const QString& objectName, const SheetPick& sheet,
                 const QString& message, const NameGuesses& guesses, std::function<void()> onImport,
                 bool backPreferred)
{
    QString text = sheet.naming(message);
    if (const QString line = guesses.line(); !line.isEmpty()) {
        text += QStringLiteral("\n\n") + line;
    }
    using Action = SimpleAlert::AlertAction;
    // "取消" has no handler, so choosing it imports nothing. With `backPreferred`, or guesses that
    // cover every row, no action is preferred and presentChoices gives Enter to "取消".
    QDialog* box =
        SimpleAlert::presentChoices(presenter, QStringLiteral("确认导入"), text,
                                    {{QStringLiteral("取消"), Action::Style::Cancel, {}},
                                     {QStringLiteral("导入"), Action::Style::Default, std::move(onImport),
                                      !backPreferred && !guesses.coverEveryRow()}});
    box->setObjectName(objectName);
    return box;
}

} // namespace SheetImportRun
