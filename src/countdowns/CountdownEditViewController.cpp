/*
 * Builds the form of one countdown, fills it from the record and copies the widgets back into
 * item_ on saving. The constructor runs buildUI, then fill, then keeps the inputs as saved; each
 * step needs the one before. Changes to the date, the kind or the yearly switch lead to
 * refreshPreview, which reads the widgets, so the preview shows choices that item_ does not hold
 * yet. Saving runs applyForm before storeForm, while deleting asks first and needs just the
 * record's id.
 */
#include "countdowns/CountdownEditViewController.h"

#include "countdowns/CountdownStore.h"
#include "platform/Clock.h"
#include "storage/CaseTitles.h"
#include "storage/LinkedStudentIds.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/EditorButtons.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledMultiStudentField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledSwitchRow.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Whether the record is new is found by asking the store for its localId, not told by the caller.
// A blank or preset record that was not saved yet therefore opens as new, without the delete
// button.
CountdownEditViewController::CountdownEditViewController(const CountdownRecord& item, QWidget* parent)
    : RecordEditViewController(item, !isStored([&] { return CountdownStore::shared().load(item.localId); }),
                               {QStringLiteral("countdownEdit"), QStringLiteral("新建倒数日"),
                                QStringLiteral("编辑倒数日"), QStringLiteral("countdownSaveBarButton")},
                               parent)
{
    buildUI();
    fill();
    // Comes after fill, so that the state kept as saved is the filled form and not the empty
    // widgets.
    inputs_.keepAsSaved();
}

void CountdownEditViewController::buildUI()
{
    titleField_ = new LabeledField(QStringLiteral("名称 *"), QStringLiteral("例如：期末考试、开学"));
    titleField_->setObjectName(QStringLiteral("countdownTitleField"));
    kindField_ = new LabeledOptionField(QStringLiteral("类型"),
                                        titlesOf(allCases<CountdownKind>(), countdownKindTitle),
                                        countdownKindTitle(CountdownKind::Other));
    kindField_->setObjectName(QStringLiteral("countdownKindField"));
    dateField_ = new LabeledDateField(QStringLiteral("日期 *"), QStringLiteral("请选择日期"), true);
    dateField_->setObjectName(QStringLiteral("countdownDateField"));
    previewLabel_ = FormStyle::label(QString(), 16, QFont::Medium, AppTheme::Colors::primary(),
                                     QStringLiteral("countdownPreview"));
    previewLabel_->setWordWrap(true);
    yearlyRow_ = new LabeledSwitchRow(QStringLiteral("每年重复"), QStringLiteral("生日、节日到了明年会自动再倒数"));
    yearlyRow_->setObjectName(QStringLiteral("countdownYearlyRow"));
    pinnedRow_ = new LabeledSwitchRow(QStringLiteral("置顶"), QStringLiteral("列表和首页优先显示"));
    pinnedRow_->setObjectName(QStringLiteral("countdownPinnedRow"));
    studentField_ = new LabeledMultiStudentField(QStringLiteral("关联学生（选填）"), QStringLiteral("不关联学生"));
    studentField_->setObjectName(QStringLiteral("countdownStudentField"));
    noteArea_ = new LabeledTextArea(QStringLiteral("备注（选填）"), 88, false);
    noteArea_->setObjectName(QStringLiteral("countdownNoteArea"));

    saveButton_ = EditorButtons::save(QStringLiteral("保存"), QStringLiteral("countdownSaveButton"), [this] { saveTap(); });
    deleteButton_ = EditorButtons::remove(QStringLiteral("删除这个倒数日"), QStringLiteral("countdownDeleteButton"),
                                          [this] { deleteTap(); });
    // A new record has no stored row to delete.
    deleteButton_->setVisible(!isNew_);

    // The field callbacks hold a guarded pointer, which turns null once the controller is
    // destroyed, so a late change from a field does nothing.
    QPointer<CountdownEditViewController> self(this);
    dateField_->onChange = [self](const QDate&) {
        if (self) {
            self->refreshPreview();
        }
    };
    yearlyRow_->onChange = [self] {
        if (self) {
            self->refreshPreview();
        }
    };
    kindField_->onChange = [self] {
        if (!self) {
            return;
        }
        const QString kind = self->kindField_->selectedValue();
        // Choosing a birthday or a holiday turns the yearly switch on, but no other kind turns it
        // off, and the teacher can still change it afterwards. The switch is set before the
        // preview is refreshed because the preview reads it.
        if (kind == countdownKindTitle(CountdownKind::Birthday) || kind == countdownKindTitle(CountdownKind::Holiday)) {
            self->yearlyRow_->setOn(true);
        }
        self->refreshPreview();
    };

    QVBoxLayout* stack = FormColumn::fill(this, QStringLiteral("countdownEditScroll")).rows;
    stack->addWidget(FormCard::make(QStringLiteral("日子"),
                                    QStringLiteral("考试、开学、节日或学生生日都可以。每年重复的只填月日。"),
                                    {titleField_, kindField_, dateField_, previewLabel_}));
    stack->addWidget(FormCard::make(QString(), QString(), {yearlyRow_, pinnedRow_, studentField_, noteArea_}));
    stack->addWidget(saveButton_);
    stack->addWidget(deleteButton_, 0, Qt::AlignHCenter);
}

void CountdownEditViewController::fill()
{
    titleField_->textField()->setText(item_.title);
    // The kind goes in before the yearly switch, so the stored repeatsYearly has the last word
    // even if selecting the kind runs onChange and turns the switch on.
    kindField_->applySelection(countdownKindTitle(item_.kind));
    dateField_->setDateString(item_.targetDate);
    yearlyRow_->setOn(item_.repeatsYearly);
    pinnedRow_->setOn(item_.pinned);
    noteArea_->textView()->setPlainText(item_.note.value_or(QString()));
    // An unreadable roster keeps the linked ids, so saving unlinks nobody (and
    // the birthday import does not link them again).
    studentField_->bindRoster(LinkedStudentIds::parse(item_.studentLocalId));
    refreshPreview();
}

// Counts from today to the occurrence of the date in the form. With today 2025-03-10 and the date
// 2025-03-05, the switch off gives -5 and the text "已过 5 天"; the switch on moves the occurrence to
// 2026-03-05 and gives "还有 360 天". While the date field has no date, the record's own is used.
void CountdownEditViewController::refreshPreview()
{
    const QDate today = Clock::today();
    const std::optional<QDate> occurrence =
        CountdownRecord::occurrence(dateField_->dateString().value_or(item_.targetDate), yearlyRow_->isOn(), today);
    const qint64 days = occurrence ? today.daysTo(*occurrence) : 0;
    if (days > 0) {
        previewLabel_->setText(QStringLiteral("预览：还有 %1 天").arg(days));
    } else if (days < 0) {
        previewLabel_->setText(QStringLiteral("预览：已过 %1 天").arg(-days));
    } else {
        previewLabel_->setText(QStringLiteral("预览：就是今天"));
    }
}

void CountdownEditViewController::applyForm()
{
    item_.title = titleField_->textField()->text().trimmed();
    // The option field deals in titles, so the kind is found by the title shown, with Other as the
    // fallback. Two kinds must not share a title, or they could not be told apart here.
    item_.kind = caseShownAs(kindField_->selectedValue(), allCases<CountdownKind>(), countdownKindTitle,
                             CountdownKind::Other);
    // A field without a date gives an empty text here and does not fall back to the record's old
    // date as the preview does.
    item_.targetDate = dateField_->dateString().value_or(QString());
    item_.repeatsYearly = yearlyRow_->isOn();
    item_.pinned = pinnedRow_->isOn();
    item_.note = noteArea_->text();
    item_.studentLocalId = LinkedStudentIds::encode(studentField_->selectedIds());
}

bool CountdownEditViewController::saveBeforeLeaving()
{
    // The form must be copied first, because the call below saves item_ as it stands.
    applyForm();
    return storeForm([this] { CountdownStore::shared().save(item_); });
}

void CountdownEditViewController::deleteTap()
{
    confirmAndDelete(this, QStringLiteral("删除这个倒数日？"), QString(),
                     [id = item_.localId] { CountdownStore::shared().deleteRecord(id); },
                     [this] { popSelf(); });
}

