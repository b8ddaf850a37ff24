/*
 * Drives the form for one record, from filling the fields to saving, exporting and deleting. Edits
 * live in the widgets and in the signature drafts until applyForm copies them into item_ and
 * storeForm writes that to the store. Unsaved edits are found by comparing a snapshot of the form
 * with baseline_, which is taken again after each successful save or export. Attachment and
 * signature files are stored earlier than the record itself, so the destructor clears them when
 * the record never reached the store.
 */
#include "worklog/WorkLogEditViewController.h"

#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/EditorButtons.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledMultiStudentField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/SoftCardView.h"
#include "ui_kit/StoreCall.h"
#include "worklog/WorkLogAttachmentCard.h"
#include "worklog/WorkLogExportFlow.h"
#include "worklog/WorkLogKindChoice.h"
#include "worklog/WorkLogMediaStore.h"
#include "worklog/WorkLogStore.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Minutes as typed: a whole number of at least 1, else none.
std::optional<qint64> typedMinutes(const QString& text)
{
    const std::optional<qint64> minutes = TextCleanup::typedInteger(text);
    return minutes && *minutes >= 1 ? minutes : std::nullopt;
}

} // namespace

// The order matters: buildUI creates the widgets, fill puts the record into them, and the
// signature rows need the students that fill has selected. The baseline comes last, so whatever
// those steps do to the values, such as dropping signatures of students who are not linked, does
// not count as an edit by the user.
WorkLogEditViewController::WorkLogEditViewController(const WorkLogRecord& item, QWidget* parent)
    : RecordEditViewController(item, !isStored([&] { return WorkLogStore::shared().load(item.localId); }),
                               {QStringLiteral("workLogEdit"), QStringLiteral("新建留痕"),
                                QStringLiteral("编辑留痕"), QStringLiteral("workLogSaveBarButton")},
                               parent)
    , draftSignaturePath_(item.signaturePath)
    , draftStudentSignatures_(item.studentSignatures)
{
    buildUI();
    fill();
    rebuildSignatureRows();
    baseline_ = currentSnapshot();
}

WorkLogEditViewController::~WorkLogEditViewController()
{
    // A recording still running is discarded, since no form is left to attach it to.
    attachmentCard_->stopRecorder(true);
    if (!isNew_) {
        return;
    }
    // Only a read that succeeds and finds no row proves the record was never
    // stored; a failing read keeps the files.
    try {
        // A new record may have been stored since the editor opened, by saving or exporting, so
        // the store is asked again before any files are deleted. The catch also keeps the error
        // inside the destructor, where an escaping exception would end the program.
        if (!WorkLogStore::shared().load(item_.localId)) {
            WorkLogMediaStore::removeRecord(item_.ownerUserId, item_.localId);
        }
    } catch (const KivoraError&) {
    }
}

void WorkLogEditViewController::buildUI()
{
    kindField_ = new LabeledOptionField(QStringLiteral("类型"), {});
    kindField_->setObjectName(QStringLiteral("workLogKindField"));
    kindChoice_ = new WorkLogKindChoice(kindField_, item_.kindRaw, this);
    dateField_ = new LabeledDateField(QStringLiteral("日期 *"), QStringLiteral("请选择日期"), false);
    dateField_->setObjectName(QStringLiteral("workLogDateField"));
    titleField_ = new LabeledField(QStringLiteral("标题（选填）"), QStringLiteral("例如：李明家访"));
    titleField_->setObjectName(QStringLiteral("workLogTitleField"));
    bodyArea_ = new LabeledTextArea(QStringLiteral("内容（选填）"), 140, true);
    bodyArea_->setObjectName(QStringLiteral("workLogBodyArea"));
    bodyArea_->useDictation();
    studentField_ = new LabeledMultiStudentField(QStringLiteral("关联学生（选填）"), QStringLiteral("不关联学生"));
    studentField_->setObjectName(QStringLiteral("workLogStudentField"));
    // Each linked student has a signature row, so a changed selection rebuilds them. The handler
    // uses signatureStack_ and the bottom buttons, which are created further down; the selection
    // must therefore not change before buildUI has finished.
    studentField_->onChange = [this] { rebuildSignatureRows(); };
    placeField_ = new LabeledField(QStringLiteral("地点（选填）"), QStringLiteral("例如：学生家 / 办公室"));
    placeField_->setObjectName(QStringLiteral("workLogPlaceField"));
    durationField_ = new LabeledField(QStringLiteral("时长分钟（选填）"), QStringLiteral("例如：30"), false,
                                      Qt::ImhDigitsOnly);
    durationField_->setObjectName(QStringLiteral("workLogDurationField"));
    attachmentCard_ = new WorkLogAttachmentCard(item_.ownerUserId, item_.localId, item_.attachments);

    auto* signatures = new QWidget;
    signatures->setObjectName(QStringLiteral("workLogSignatures"));
    signatureStack_ = new QVBoxLayout(signatures);
    signatureStack_->setContentsMargins(0, 0, 0, 0);
    signatureStack_->setSpacing(12);
    // This header has to stay the first item of the stack, because rebuildSignatureRows removes
    // everything after item 0.
    signatureStack_->addWidget(
        new FormSectionHeader(QStringLiteral("签字"), QStringLiteral("整条共用签字，或为每位关联学生分别签字")));

    saveButton_ = EditorButtons::save(QStringLiteral("保存"), QStringLiteral("workLogSaveButton"), [this] { saveTap(); });
    exportButton_ = makeBottomButton(QStringLiteral("导出这条留痕"), QStringLiteral("workLogExportRecordButton"));
    FormStyle::followTextColor(exportButton_, AppTheme::Colors::primary());
    connect(exportButton_, &QPushButton::clicked, this, [this] { exportTap(); });
    deleteButton_ = makeBottomButton(QStringLiteral("删除这条留痕"), QStringLiteral("workLogDeleteButton"));
    FormStyle::followTextColor(deleteButton_, AppTheme::Colors::danger());
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteTap(); });
    // A record that was not in the store when the editor opened has nothing to delete yet.
    deleteButton_->setVisible(!isNew_);

    QVBoxLayout* stack = FormColumn::fill(this, QStringLiteral("workLogEditScroll")).rows;
    stack->addWidget(FormCard::make(QString(), QString(), {new FormSectionHeader(QStringLiteral("这条工作"),
                                                     QStringLiteral("类型可自定义；内容可点击说话输入")),
                               kindField_, dateField_, titleField_, bodyArea_}));
    stack->addWidget(FormCard::make(QString(), QString(), {attachmentCard_}));
    stack->addWidget(FormCard::make(QString(), QString(), {new FormSectionHeader(QStringLiteral("补充信息"),
                                                     QStringLiteral("可关联多位学生，便于以后按人查找")),
                               studentField_, placeField_, durationField_}));
    stack->addWidget(FormCard::make(QString(), QString(), {signatures}));
    stack->addWidget(saveButton_);
    stack->addWidget(exportButton_);
    stack->addWidget(deleteButton_);
}

QPushButton* WorkLogEditViewController::makeBottomButton(const QString& text, const QString& objectName)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(FormStyle::font(16, QFont::Medium));
    return button;
}

void WorkLogEditViewController::fill()
{
    dateField_->setDateString(item_.occurDate);
    titleField_->textField()->setText(item_.title);
    bodyArea_->textView()->setPlainText(item_.body);
    placeField_->textField()->setText(item_.place.value_or(QString()));
    if (item_.durationMinutes) {
        durationField_->textField()->setText(QString::number(*item_.durationMinutes));
    }
    // An unreadable roster keeps the linked ids, so saving unlinks nobody.
    studentField_->bindRoster(LinkedStudentIds::parse(item_.studentLocalId));
}

QList<WorkLogAttachment> WorkLogEditViewController::draftAttachments() const
{
    return attachmentCard_->attachments();
}

WorkLogFormSnapshot WorkLogEditViewController::currentSnapshot() const
{
    WorkLogFormSnapshot snapshot;
    snapshot.kindRaw = kindChoice_->chosenKind();
    // With no date in the field, the record's own date stands in, so the empty field alone does
    // not count as a change.
    snapshot.occurDate = dateField_->dateString().value_or(item_.occurDate);
    snapshot.title = titleField_->text();
    snapshot.body = bodyArea_->text();
    snapshot.place = placeField_->text();
    // The duration is compared as text and not as a number, so input that typedMinutes would turn
    // into none still counts as an edit.
    snapshot.durationText = durationField_->text();
    // No linked students becomes an empty string, which gives the snapshot a plain value to
    // compare.
    snapshot.studentIds = LinkedStudentIds::encode(studentField_->selectedIds()).value_or(QString());
    for (const WorkLogAttachment& attachment : draftAttachments()) {
        // Attachments are represented by their ids, so adding or removing one shows up as a
        // change.
        snapshot.attachmentIds << attachment.id;
    }
    snapshot.signaturePath = draftSignaturePath_;
    snapshot.studentSignatures = draftStudentSignatures_;
    return snapshot;
}

bool WorkLogEditViewController::hasUnsavedChanges() const
{
    // Without a baseline there is nothing to compare with, and the form is treated as changed.
    return !baseline_ || currentSnapshot() != *baseline_;
}

// Copies the form into item_ in memory only; storeForm does the writing. A missing date becomes
// today, and a duration that is not a whole number of at least 1 is stored as none without a
// message.
void WorkLogEditViewController::applyForm()
{
    item_.kindRaw = kindChoice_->chosenKind();
    item_.occurDate = dateField_->dateString().value_or(StudentDateFormat::day(Clock::today()));
    item_.title = titleField_->text();
    item_.body = bodyArea_->text();
    item_.place = placeField_->text();
    item_.durationMinutes = typedMinutes(durationField_->text());
    item_.studentLocalId = LinkedStudentIds::encode(studentField_->selectedIds());
    item_.attachments = draftAttachments();
    item_.signaturePath = draftSignaturePath_;
    const QStringList linked = LinkedStudentIds::parse(item_.studentLocalId);
    const QSet<QString> kept(linked.begin(), linked.end());
    // Signatures may only belong to linked students. With A and B linked and signatures from A and
    // C, the entry for C is dropped and B simply has none.
    draftStudentSignatures_.removeIf(
        [&](QMap<QString, QString>::iterator entry) { return !kept.contains(entry.key()); });
    item_.studentSignatures = draftStudentSignatures_;
}

// Returns true only when the store accepted the record. After a failure item_ already holds the
// form's values, but baseline_ is untouched, so the edits are still compared with the last saved
// state.
bool WorkLogEditViewController::storeForm(const QString& failureTitle)
{
    applyForm();
    try {
        WorkLogStore::shared().save(item_);
    } catch (const KivoraError& error) {
        presentSimpleAlert(failureTitle, error.userMessage());
        return false;
    }
    return true;
}

bool WorkLogEditViewController::saveBeforeLeaving()
{
    if (!storeForm(QStringLiteral("无法保存"))) {
        return false;
    }
    // The baseline moves before the signal goes out, so a listener that asks hasUnsavedChanges
    // already gets the saved state.
    baseline_ = currentSnapshot();
    Q_EMIT recordSaved(item_.localId);
    return true;
}

void WorkLogEditViewController::backTap()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->goBack();
    }
}

void WorkLogEditViewController::deleteTap()
{
    // The delete action captures the id by value and so does not depend on the editor; the closing
    // step does use it.
    confirmAndDelete(this, QStringLiteral("删除这条留痕？"), item_.summaryLine(),
                     [id = item_.localId] { WorkLogStore::shared().deleteRecord(id); },
                     [this] { popSelf(); });
}

// Exporting saves the form first, and a failed save stops the export. The record is then read
// back, so the export works from what the store holds and not from the form's copy.
void WorkLogEditViewController::exportTap()
{
    if (!storeForm(QStringLiteral("无法导出"))) {
        return;
    }
    try {
        if (const std::optional<WorkLogRecord> stored = WorkLogStore::shared().load(item_.localId)) {
            item_ = *stored;
            // The drafts follow the stored record too; otherwise the new baseline and the next
            // save would use signature values from before the read.
            draftSignaturePath_ = stored->signaturePath;
            draftStudentSignatures_ = stored->studentSignatures;
        }
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法导出"), error.userMessage());
        return;
    }
    // The form has just been stored, so it no longer counts as edited when the export begins.
    baseline_ = currentSnapshot();
    WorkLogExportFlow::start(this, {item_});
}

void WorkLogEditViewController::viewWillDisappear()
{
    bodyArea_->stopDictation();
    // Passing true discards a running recording instead of attaching it when the view goes away.
    // With none running it only resets the card's recording state.
    attachmentCard_->stopRecorder(true);
    attachmentCard_->stopPlayback();
}
