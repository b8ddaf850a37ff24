#pragma once

#include <QString>
#include <functional>

class QWidget;

// Runs one store call for a screen; a failure is shown with the standard alert
// titled `failureTitle` ("无法记分", "无法保存" …) and its text. Returns
// whether the call succeeded. Nothing is shown once `presenter` is gone.
bool runOrAlert(QWidget* presenter, const QString& failureTitle, const std::function<void()>& call);
