#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;
class ViewController;

// Runs one store call for a screen; a failure is shown with the standard alert
// titled `failureTitle` ("无法记分", "无法保存" …) and its text. Returns
// whether the call succeeded. Nothing is shown once `presenter` is gone.
bool runOrAlert(QWidget* presenter, const QString& failureTitle, const std::function<void()>& call);

// An editor's save: runs `write`; a failure shows "无法保存" with its text and
// leaves the editor open, a success takes the editor off its stack. Returns
// whether it saved.
bool saveAndPop(ViewController* editor, const std::function<void()>& write);

// An editor's "删除": asks with the destructive confirmation `title` over
// `message`, then runs `call`; a failure shows "无法删除", a success runs
// `deleted` (which takes the editor off its stack, as a rule). Nothing runs
// once `presenter` is gone.
void confirmAndDelete(QWidget* presenter, const QString& title, const QString& message,
                      std::function<void()> call, std::function<void()> deleted);

// Whether the store holds the record `load` looks up (an optional); a load
// that fails counts as none, so an editor opens its record as new.
template <typename Load>
bool isStored(const Load& load)
{
    try {
        return load().has_value();
    } catch (const std::exception&) {
        return false;
    }
}
