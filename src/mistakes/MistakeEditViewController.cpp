/*
 * Edits one mistake record: the constructor builds the fields, fills them from item_ and keeps
 * that state as the saved one. Text recognition, from a new picture or from the photos already in
 * the strip, ends in applyOCR(), which asks before touching a question that has text. On the way
 * out applyForm() copies the fields back into item_, and persist() writes the record to
 * MistakeStore; save, the mastered button and leaving the screen share this path or the base
 * class's. Callbacks that can outlive the form hold a guarded pointer to it.
 */
#include "mistakes/MistakeEditViewController.h"

#include "mistakes/MistakeOCR.h"
#include "mistakes/MistakePhotoStore.h"
#include "mistakes/MistakeStore.h"
#include "platform/Clock.h"
#include "storage/CaseTitles.h"
#include "storage/DatedTitle.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StudentDateFormat.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/EditorButtons.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradeSubjectPicker.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/ImagePickHelper.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledMultiStudentField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/OCRBusyHUD.h"
#include "ui_kit/PhotoStripView.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* mistakeOcrButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("mistakeOcrButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    return button;
}

} // namespace

// Whether the record is new is decided by asking the store for its id, not by a flag from the
// caller. The result is handed to the base class and later decides which buttons are shown.
MistakeEditViewController::MistakeEditViewController(const MistakeRecord& item, QWidget* parent)
    : PhotoRecordEditViewController(item, !isStored([&] { return MistakeStore::shared().load(item.localId); }),
                                    {QStringLiteral("mistakeEdit"), QStringLiteral("拍入题库"),
                                     QStringLiteral("编辑错题"), QStringLiteral("mistakeSaveBarButton")},
                                    MistakePhotoStore::files(), MistakeStore::shared(),
                                    {.maximumPhotos = kMaximumPhotos,
                                     .addTitle = QStringLiteral("拍照 / 图片"),
                                     .namePrefix = QStringLiteral("mistake"),
                                     .chooserTitle = QStringLiteral("放入题库"),
                                     .chooserMessage = QStringLiteral("拍试卷入库，或拍照把文字认出来（不保存照片）。")},
                                    parent, MistakeOCR::recognize)
{
    buildUI();
    fill();
    // Comes after fill(), so what is kept is the form already showing the record; taken earlier,
    // it would be the empty fields.
    inputs_.keepAsSaved();
    // Started while the form opens, ahead of any tap on the recognition button.
    MistakeOCR::prepare();
}

void MistakeEditViewController::buildUI()
{
    titleArea_ = new LabeledTextArea(QStringLiteral("题干（选填）"), 120, false);
    titleArea_->setObjectName(QStringLiteral("mistakeTitleArea"));
    ocrButton_ = mistakeOcrButton(this);
    ocrButton_->setText(QStringLiteral("拍照识字"));
    ocrButton_->setFont(FormStyle::font(16, QFont::DemiBold));
    ocrButton_->setFixedHeight(40);
    // The colours are written into a style sheet as fixed numbers, so the sheet has to be built
    // anew from the theme's current colour. The alpha of 31 out of 255 makes the background a tint
    // of about 12 percent of the text's colour.
    AppTheme::follow(ocrButton_, [button = ocrButton_] {
        const QColor primary = AppTheme::Colors::primary().color();
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: rgba(%2, %3, %4, 31); border: none; "
                                             "border-radius: 10px; }")
                                  .arg(primary.name())
                                  .arg(primary.red())
                                  .arg(primary.green())
                                  .arg(primary.blue()));
    });
    connect(ocrButton_, &QPushButton::clicked, this, [this] { ocrTap(); });
    subjectPicker_ = new GradeSubjectPicker;
    subjectPicker_->setObjectName(QStringLiteral("mistakeSubjectPicker"));

    // The titles shown are also what the field hands back, so the list of cases and the title
    // function used here must be the same as in applyForm(), which turns the title into a case
    // again.
    sourceField_ = new LabeledOptionField(QStringLiteral("来源"),
                                          titlesOf(allCases<MistakeSource>(), mistakeSourceTitle),
                                          mistakeSourceTitle(MistakeSource::Homework));
    sourceField_->setObjectName(QStringLiteral("mistakeSourceField"));
    typeField_ = new LabeledOptionField(QStringLiteral("错因"),
                                        titlesOf(allCases<MistakeWrongType>(), mistakeWrongTypeTitle),
                                        mistakeWrongTypeTitle(MistakeWrongType::Other));
    typeField_->setObjectName(QStringLiteral("mistakeTypeField"));
    dateField_ = new LabeledDateField(QStringLiteral("日期"), QStringLiteral("请选择日期"), false);
    dateField_->setObjectName(QStringLiteral("mistakeDateField"));
    studentField_ = new LabeledMultiStudentField(QStringLiteral("学生（选填）"), QStringLiteral("全班共性"));
    studentField_->setObjectName(QStringLiteral("mistakeStudentField"));
    noteArea_ = new LabeledTextArea(QStringLiteral("订正要点（选填）"), 100, false);
    noteArea_->setObjectName(QStringLiteral("mistakeNoteArea"));

    saveButton_ =
        EditorButtons::save(QStringLiteral("保存到题库"), QStringLiteral("mistakeSaveButton"), [this] { saveTap(); });
    masteredButton_ =
        EditorButtons::toggle(QStringLiteral("mistakeMasteredButton"), [this] { toggleMasteredTap(); }, this);
    deleteButton_ = EditorButtons::remove(QStringLiteral("删除这条错题"), QStringLiteral("mistakeDeleteButton"),
                                          [this] { deleteTap(); }, this);
    // A record the store does not hold yet can be neither marked as mastered nor deleted, so both
    // buttons are hidden for it.
    masteredButton_->setVisible(!isNew_);
    deleteButton_->setVisible(!isNew_);

    QVBoxLayout* stack = FormColumn::fill(this, QStringLiteral("mistakeEditScroll")).rows;
    // The strip belongs to photos_, which the base class sets up; this form just places it in a
    // card.
    stack->addWidget(FormCard::make(QStringLiteral("题目照片"),
                              QStringLiteral("拍试卷或作业，可加多张（原题、订正）。有照片即可入库。"), {photos_.strip()}));
    stack->addWidget(
        FormCard::make(QStringLiteral("题干"),
                 QStringLiteral("可拍照把试卷上的字认出来，识别后可改。手写、公式可能不准。有照片也可不填。"),
                 {ocrButton_, titleArea_, subjectPicker_}));
    stack->addWidget(FormCard::make(QStringLiteral("讲评信息"), QStringLiteral("可记到多位学生，不选则作为全班共性问题"),
                              {sourceField_, typeField_, dateField_, studentField_}));
    stack->addWidget(FormCard::make(QStringLiteral("订正"), QStringLiteral("正确思路、易错点或下次怎么提醒"), {noteArea_}));
    stack->addWidget(saveButton_);
    stack->addWidget(masteredButton_);
    stack->addWidget(deleteButton_, 0, Qt::AlignHCenter);
}

void MistakeEditViewController::fill()
{
    // Only the store's own "拍照 M/d" is left out; a question the teacher typed
    // that happens to begin with "拍照 " stays.
    const bool generated = DatedTitle::isGenerated(item_.title, QStringLiteral("拍照"));
    // A generated title is shown as an empty field, so it does not count as text in applyOCR() and
    // recognised words go in without a question. Left empty, it is also saved as empty by
    // applyForm().
    titleArea_->textView()->setPlainText(generated ? QString() : item_.title);
    subjectPicker_->prepare(item_.subject);
    sourceField_->applySelection(mistakeSourceTitle(item_.source));
    typeField_->applySelection(mistakeWrongTypeTitle(item_.wrongType));
    dateField_->setDateString(item_.occurDate);
    noteArea_->textView()->setPlainText(item_.note.value_or(QString()));
    // An unreadable roster keeps the linked ids, so saving unlinks nobody.
    studentField_->bindRoster(LinkedStudentIds::parse(item_.studentLocalId));
    // The label names what a tap will do, not the present state: a record with a mastered date
    // offers to go back to pending.
    masteredButton_->setText(item_.masteredAt ? QStringLiteral("恢复为待订正") : QStringLiteral("标为已掌握"));
}

void MistakeEditViewController::deletePhoto(int index)
{
    photos_.strip()->remove(index);
}

void MistakeEditViewController::ocrTap()
{
    // The menu, the picker and the recognition all finish after this method has returned, and the
    // form may be closed in between. Each handler therefore checks the guarded pointer before
    // using the form.
    QPointer<MistakeEditViewController> self(this);
    const auto toQuestion = [self](const QString& text) {
        if (self) {
            self->applyOCR(text);
        }
    };
    QList<DesktopAction> actions;
    // Without a usable camera the entry is left out, so the menu begins with choosing from
    // pictures.
    if (ImagePickHelper::isAvailable(ImagePickHelper::Source::Camera)) {
        actions.append({QStringLiteral("拍照"), false, [self, toQuestion] {
                            if (self) {
                                self->photos_.picker()->presentOCR(self, ImagePickHelper::Source::Camera, toQuestion);
                            }
                        }});
    }
    actions.append({QStringLiteral("从图片选"), false, [self, toQuestion] {
                        if (self) {
                            self->photos_.picker()->presentOCR(self, ImagePickHelper::Source::PhotoLibrary, toQuestion);
                        }
                    }});
    // The photos already in the strip are offered just when there are some, and the title gives
    // their number when there is more than one: 3 photos read "从已拍 3 张识字".
    if (photoCount() > 0) {
        const QString title = photoCount() == 1 ? QStringLiteral("从这张照片识字")
                                                : QStringLiteral("从已拍 %1 张识字").arg(photoCount());
        actions.append({title, false, [self] {
                            if (self) {
                                self->recognizeExistingPhotos();
                            }
                        }});
    }
    actions.append({QStringLiteral("取消"), false, {}});
    DesktopChoice::presentActions(ocrButton_, QStringLiteral("拍照识字"),
                                  QStringLiteral("识别在本机完成。手写、公式可能不准，认完可改。"), actions);
}

void MistakeEditViewController::recognizeExistingPhotos()
{
    const QList<QImage> images = photos_.strip()->images();
    // The menu offers this when there are photos, but the strip is read afresh here and may have
    // been emptied while the menu was open.
    if (images.isEmpty()) {
        presentSimpleAlert(QStringLiteral("没有照片"), QStringLiteral("请先拍照入库，或直接点「拍照识字」。"));
        return;
    }
    OCRBusyHUD::show(ImagePickHelper::hostView(this), QStringLiteral("正在识别文字…"));
    QPointer<MistakeEditViewController> self(this);
    MistakeOCR::recognizeAll(images, [self](const MistakeOCR::Result& result) {
        // Hidden before the form is checked, because the busy display has to go away even when the
        // form has been closed during recognition.
        OCRBusyHUD::hide();
        if (!self) {
            return;
        }
        // The text is read from the result after ok() has held; a failed result carries the
        // message for the alert instead, and the question stays as it was.
        if (!result.ok()) {
            self->presentSimpleAlert(QStringLiteral("没有认出字"), result.errorMessage);
            return;
        }
        self->applyOCR(*result.text);
    });
}

void MistakeEditViewController::applyOCR(const QString& text)
{
    // An empty question takes the text at once. Otherwise the choice is the teacher's: with "A" in
    // the field and "B" recognised, replacing leaves "B", appending leaves "A", a line break and
    // "B", and cancelling changes nothing.
    const QString current = titleArea_->text();
    if (current.isEmpty()) {
        titleArea_->textView()->setPlainText(text);
        return;
    }
    QPointer<MistakeEditViewController> self(this);
    SimpleAlert::presentChoices(
        this, QStringLiteral("题干里已有文字"), QStringLiteral("要用新认出的字替换，还是接在后面？"),
        {{QStringLiteral("替换"), SimpleAlert::AlertAction::Style::Destructive,
          [self, text] {
              if (self) {
                  self->titleArea_->textView()->setPlainText(text);
              }
          }},
         {QStringLiteral("追加"), SimpleAlert::AlertAction::Style::Default,
          [self, current, text] {
              // Joins onto the text captured when the question was asked, not onto what the field
              // holds when the button is pressed.
              if (self) {
                  self->titleArea_->textView()->setPlainText(current + QLatin1Char('\n') + text);
              }
          }},
         {QStringLiteral("取消"), SimpleAlert::AlertAction::Style::Cancel, {}}});
}

// Copies the fields into item_ and stores the photos last. It changes item_ in place, so it is
// called inside storeForm(), right before the record is saved.
void MistakeEditViewController::applyForm()
{
    item_.title = titleArea_->text();
    item_.subject = subjectPicker_->selectedSubject();
    // The field yields a title, which is looked up among the cases. The fallback is Other,
    // although a freshly built field starts on Homework.
    item_.source = caseShownAs(sourceField_->selectedValue(), allCases<MistakeSource>(), mistakeSourceTitle,
                               MistakeSource::Other);
    item_.wrongType = caseShownAs(typeField_->selectedValue(), allCases<MistakeWrongType>(),
                                  mistakeWrongTypeTitle, MistakeWrongType::Other);
    // A record needs a day, so a form without a chosen date is saved under today's.
    item_.occurDate = dateField_->dateString().value_or(StudentDateFormat::day(Clock::today()));
    item_.note = noteArea_->text();
    item_.studentLocalId = LinkedStudentIds::encode(studentField_->selectedIds());
    storePhotos();
}

// Saves the form and, if asked, flips the mastered state, all within one storeForm() call. Its
// result tells the callers whether they may leave the screen.
bool MistakeEditViewController::persist(bool toggleMastered)
{
    return storeForm([this, toggleMastered] {
        applyForm();
        MistakeStore::shared().save(item_);
        // Must follow save(): the toggle works by id on the stored record, so edits made in the
        // form have to be in the store first.
        if (toggleMastered) {
            MistakeStore::shared().toggleMastered(item_.localId);
        }
    });
}

void MistakeEditViewController::persistAndPop(bool toggleMastered)
{
    // After a failed save the form stays open, with the entered values still in its fields.
    if (persist(toggleMastered)) {
        popSelf();
    }
}

bool MistakeEditViewController::saveBeforeLeaving()
{
    // Saves without closing the screen, because the caller is already leaving it; the result
    // reports whether the save went through.
    return persist(false);
}

void MistakeEditViewController::toggleMasteredTap()
{
    // Marking as mastered also saves whatever else was edited in the form, then closes it.
    persistAndPop(true);
}

void MistakeEditViewController::deleteTap()
{
    confirmAndDelete(
        this, QStringLiteral("删除这条错题？"), QStringLiteral("照片会一并从本机删除。"),
        [id = item_.localId] { MistakeStore::shared().deleteRecord(id); }, [this] { popSelf(); });
}
