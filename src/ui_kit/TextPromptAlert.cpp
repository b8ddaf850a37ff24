/*
 * Builds the title, an optional message, the field and two buttons into a window-modal dialog,
 * opens it and returns while it is still on screen. Confirm, cancel and Escape all end in the
 * dialog's finished signal, where one handler decides whether the text reaches the callback. The
 * returned pointer is valid only until the dialog closes and deletes itself.
 */
#include "ui_kit/TextPromptAlert.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* makeLabel(const QString& text, int pixelSize, QFont::Weight weight, const QString& objectName,
                  QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    return label;
}

} // namespace

namespace TextPromptAlert {

QDialog* present(QWidget* presenter, const Options& options, std::function<void(const QString&)> onConfirm)
{
    auto* dialog = new QDialog(presenter ? presenter->window() : nullptr);
    dialog->setObjectName(QStringLiteral("textPromptAlert"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(options.title);
    dialog->setMinimumWidth(300);

    auto* field = new QLineEdit(options.text, dialog);
    field->setObjectName(QStringLiteral("textPromptField"));
    field->setPlaceholderText(options.placeholder);
    field->setClearButtonEnabled(true);

    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("textPromptCancelButton"));
    QPushButton* confirm = buttons->addButton(options.confirmText, QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("textPromptConfirmButton"));
    // Enter in the field presses the default button, so it confirms.
    confirm->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(
        makeLabel(options.title, 17, QFont::DemiBold, QStringLiteral("textPromptTitle"), dialog));
    // An empty message gets no label, which would otherwise leave a gap above the field.
    if (!options.message.isEmpty()) {
        layout->addWidget(
            makeLabel(options.message, 13, QFont::Normal, QStringLiteral("textPromptMessage"), dialog));
    }
    layout->addWidget(field);
    layout->addWidget(buttons);

    // The dialog belongs to the presenter's window, not to the presenter, so it can outlive the
    // presenter. A null guard alone could also mean that none was given; hadPresenter tells the
    // two apart, and a prompt opened without a presenter still confirms.
    QPointer<QWidget> guard(presenter);
    QObject::connect(
        dialog, &QDialog::finished, dialog,
        [guard, hadPresenter = presenter != nullptr, field, onConfirm = std::move(onConfirm)](int result) {
            if (result != QDialog::Accepted || !onConfirm || (hadPresenter && !guard)) {
                return;
            }
            // The field can still be read here: closing only schedules the dialog's deletion for a
            // later pass of the event loop.
            onConfirm(field->text());
        });
    dialog->open();
    field->setFocus();
    return dialog;
}

} // namespace TextPromptAlert
