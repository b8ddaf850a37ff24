/*
 * Handles the signature part of the editor: one row for the whole record and one for each linked
 * student. Signing opens a pad, whose image goes to the media store, and the returned path is kept
 * in the drafts. Signing, clearing and changing the linked students all end in
 * rebuildSignatureRows, which makes the rows afresh from those drafts. The record itself takes
 * over the paths only when the form is applied.
 */
#include "platform/KivoraError.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StudentShownName.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormFocus.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledMultiStudentField.h"
#include "worklog/SignaturePadViewController.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogMediaStore.h"
#include "worklog/WorkLogSignatureRow.h"

#include <QLayoutItem>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Passed to the media store in the place of a student id when the signature is for the whole
// record.
const QString sharedTag = QStringLiteral("shared");

} // namespace

QStringList WorkLogEditViewController::linkedIds() const
{
    // Encoding and parsing again is the same round trip applyForm makes, so the rows and the saved
    // record work with the same ids.
    return LinkedStudentIds::parse(LinkedStudentIds::encode(studentField_->selectedIds()));
}

QString WorkLogEditViewController::studentName(const QString& studentId) const
{
    return StudentShownName(studentField_->students()).of(studentId, studentId);
}

void WorkLogEditViewController::rebuildSignatureRows()
{
    // The first item is the section header.
    while (signatureStack_->count() > 1) {
        QLayoutItem* item = signatureStack_->takeAt(signatureStack_->count() - 1);
        // The row may be the one whose button is being clicked.
        if (QWidget* row = item->widget()) {
            // deleteLater keeps the old row alive until control returns to the event loop. Until
            // then it must be neither visible nor found by name, as its replacement may carry the
            // same object name.
            row->hide();
            row->setObjectName(QString());
            row->deleteLater();
        }
        // takeAt hands the layout item to the caller, and deleting it does not delete the widget
        // it held.
        delete item;
    }
    const QStringList linked = linkedIds();
    const QSet<QString> kept(linked.begin(), linked.end());
    // Unlinking a student drops the drafted signature at once, so linking the same student again
    // starts with an unsigned row.
    draftStudentSignatures_.removeIf(
        [&](QMap<QString, QString>::iterator entry) { return !kept.contains(entry.key()); });

    auto* shared = new WorkLogSignatureRow(
        QStringLiteral("整条签字"), draftSignaturePath_, [this] { signTap(QString()); },
        [this] { clearSignatureTap(QString()); });
    shared->setObjectName(QStringLiteral("signatureRow_shared"));
    QList<WorkLogSignatureRow*> rows{shared};
    for (const QString& id : linked) {
        const auto path = draftStudentSignatures_.contains(id) ? std::optional(draftStudentSignatures_.value(id))
                                                               : std::nullopt;
        // The id is captured by value because the buttons are clicked long after the loop and its
        // list are gone.
        auto* row = new WorkLogSignatureRow(studentName(id), path, [this, id] { signTap(id); },
                                            [this, id] { clearSignatureTap(id); });
        row->setObjectName(QStringLiteral("signatureRow_") + id);
        rows.append(row);
    }
    for (WorkLogSignatureRow* row : rows) {
        signatureStack_->addWidget(row);
    }
    chainSignatureTabs(rows);
}

// Rows made after the form stand last in the window's Tab order; Tab takes
// them where they are shown, between the minutes and the buttons below.
void WorkLogEditViewController::chainSignatureTabs(const QList<WorkLogSignatureRow*>& rows)
{
    // With two linked students there are three rows, so the chain has ten stops: the minutes
    // field, six row buttons and the three bottom buttons.
    QList<QWidget*> order{durationField_->textField()};
    for (WorkLogSignatureRow* row : rows) {
        order << row->signButton() << row->clearButton();
    }
    order << saveButton_ << exportButton_ << deleteButton_;
    FormFocus::chainTabs(order);
}

void WorkLogEditViewController::signTap(const QString& studentId)
{
    // The pad may finish after the editor is gone; the image is then dropped.
    QPointer<WorkLogEditViewController> self(this);
    presentSignaturePad(studentId.isEmpty() ? QString() : studentName(studentId),
                        [self, studentId](const QImage& image) {
                            if (self) {
                                self->saveSignature(image, studentId);
                            }
                        });
}

void WorkLogEditViewController::presentSignaturePad(const QString& signer,
                                                    std::function<void(const QImage&)> onComplete)
{
    auto* pad = new SignaturePadViewController(signer);
    pad->onComplete = std::move(onComplete);
    DesktopSheetPresenter::presentScreen(this, pad, QSize(640, 520));
}

void WorkLogEditViewController::saveSignature(const QImage& image, const QString& studentId)
{
    QString path;
    try {
        // The file is stored before any draft changes, so a failure leaves the previous signature
        // in place.
        path = WorkLogMediaStore::saveSignature(image, item_.ownerUserId, item_.localId,
                                                studentId.isEmpty() ? sharedTag : studentId);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法保存签字"), error.userMessage());
        return;
    }
    if (studentId.isEmpty()) {
        draftSignaturePath_ = path;
    } else {
        draftStudentSignatures_.insert(studentId, path);
    }
    rebuildSignatureRows();
}

// Only the draft is cleared here. The stored record keeps its signature until the form is saved or
// exported.
void WorkLogEditViewController::clearSignatureTap(const QString& studentId)
{
    if (studentId.isEmpty()) {
        draftSignaturePath_.reset();
    } else {
        draftStudentSignatures_.remove(studentId);
    }
    rebuildSignatureRows();
}
