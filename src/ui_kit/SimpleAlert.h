#pragma once

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

// The standard alerts. Each is window-modal, shown without blocking, and
// deletes itself when closed.
namespace SimpleAlert {

// One button "知道了"; the message passes through KivoraErrorMessage::sanitize.
// `completion` runs once, after the button closed the alert.
QMessageBox* present(QWidget* presenter, const QString& title, const QString& message,
                     std::function<void()> completion = {});

// Asks before a destructive action: "取消" and a destructive `confirmText`
// ("删除" unless given). `onConfirm` runs only when the teacher confirms.
QMessageBox* confirmDestructive(QWidget* presenter, const QString& title, const QString& message,
                                std::function<void()> onConfirm, const QString& confirmText = QString());

} // namespace SimpleAlert
