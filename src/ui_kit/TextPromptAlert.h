#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// An alert with one text field, "取消" and a confirm button, shown without
// blocking over the presenter's window; deleted when closed.
namespace TextPromptAlert {

struct Options {
    QString title;
    QString message;
    QString placeholder;
    QString text;
    QString confirmText = QStringLiteral("确定");
};

// `onConfirm` gets the field's text unchanged, after the alert has closed, and
// only while `presenter` still exists.
QDialog* present(QWidget* presenter, const Options& options, std::function<void(const QString&)> onConfirm);

} // namespace TextPromptAlert
