#include "ui_kit/SimpleAlert.h"

#include "storage/KivoraErrorMessage.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox* makeAlert(QWidget* presenter, const QString& title, const QString& message)
{
    auto* box = new QMessageBox(presenter ? presenter->window() : nullptr);
    box->setObjectName(QStringLiteral("simpleAlert"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(title);
    box->setText(title);
    box->setInformativeText(message);
    return box;
}

} // namespace

namespace SimpleAlert {

QMessageBox* present(QWidget* presenter, const QString& title, const QString& message,
                     std::function<void()> completion)
{
    QMessageBox* box = makeAlert(presenter, title, KivoraErrorMessage::sanitize(message));
    QPushButton* ok = box->addButton(QStringLiteral("知道了"), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("simpleAlertOkButton"));
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    // finished() comes once per close, and the box is deleted on close.
    QObject::connect(box, &QMessageBox::finished, box, [completion = std::move(completion)] {
        if (completion) {
            completion();
        }
    });
    box->open();
    return box;
}

QMessageBox* confirmDestructive(QWidget* presenter, const QString& title, const QString& message,
                                std::function<void()> onConfirm, const QString& confirmText)
{
    QMessageBox* box = makeAlert(presenter, title, message);
    box->setObjectName(QStringLiteral("confirmAlert"));
    QPushButton* cancel = box->addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("confirmAlertCancelButton"));
    QPushButton* confirm = box->addButton(confirmText.isEmpty() ? QStringLiteral("删除") : confirmText,
                                          QMessageBox::DestructiveRole);
    confirm->setObjectName(QStringLiteral("confirmAlertDestructiveButton"));
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    QObject::connect(box, &QMessageBox::finished, box, [box, confirm, onConfirm = std::move(onConfirm)] {
        if (box->clickedButton() == confirm && onConfirm) {
            onConfirm();
        }
    });
    box->open();
    return box;
}

} // namespace SimpleAlert
