#include "ui_kit/FileDialogSetup.h"

#include <QFileDialog>

namespace FileDialogSetup {

QFileDialog* make(QWidget* presenter, const QString& objectName, const QString& title,
                  const QString& acceptText)
{
    auto* dialog = new QFileDialog(presenter ? presenter->window() : nullptr, title);
    dialog->setObjectName(objectName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("位置："));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("名称："));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("类型："));
    dialog->setLabelText(QFileDialog::Accept, acceptText);
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    return dialog;
}

} // namespace FileDialogSetup
