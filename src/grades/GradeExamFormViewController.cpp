/*
 * Creates or edits one exam's details. The given exam, or a blank one for the current class, is
 * copied into the inputs, and saving copies the inputs back and hands the exam to the store. The
 * stage and subject picker drives the full score: changing it proposes a new default and hint,
 * which the teacher may type over. After saving, an edited exam returns to the previous screen,
 * while a new one leads on to score entry.
 */
#include "grades/GradeExamFormViewController.h"

#include "grades/GradeEntryViewController.h"
#include "grades/GradeScoreText.h"
#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "storage/ScoreFormat.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradeExamKindPicker.h"
#include "ui_kit/GradeSubjectPicker.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ScrollPage.h"
#include "ui_kit/SoftCardView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

// The baseline for unsaved changes is taken last, after fill() has set the inputs, so opening the
// form does not count as a change, even though a new exam has its full score proposed.
GradeExamFormViewController::GradeExamFormViewController(const std::optional<ScoreExam>& exam, QWidget* parent)
    : ViewController(QStringLiteral("gradeExamForm"),
                     exam ? QStringLiteral("编辑考试") : QStringLiteral("新建考试"), parent)
    , exam_(exam ? *exam : ScoreExam::blank(ClassStore::shared().currentClassId()))
    , isNew_(!exam)
{
    buildForm();
    fill();
    inputs_.keepAsSaved();
}

void GradeExamFormViewController::buildForm()
{
    auto* card = new SoftCardView;
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(14);
    stack->addWidget(new FormSectionHeader(QStringLiteral("考试信息"),
                                           QStringLiteral("先选学段再选科目。满分会按学段科目自动建议，也可手动修改。")));
    titleField_ = new LabeledField(QStringLiteral("考试名称 *"), QStringLiteral("如：第一单元测验"));
    titleField_->textField()->setObjectName(QStringLiteral("examTitleText"));
    subjectPicker_ = new GradeSubjectPicker;
    kindPicker_ = new GradeExamKindPicker;
    dateField_ = new LabeledDateField(QStringLiteral("考试日期 *"), QStringLiteral("请选择日期"), false);
    dateField_->setObjectName(QStringLiteral("examDateField"));
    fullScoreField_ = new LabeledField(QStringLiteral("满分 *"), QStringLiteral("按学段科目自动填入"), false,
                                       Qt::ImhFormattedNumbersOnly);
    fullScoreField_->textField()->setObjectName(QStringLiteral("examFullScoreText"));
    fullScoreHint_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                      QStringLiteral("examFullScoreHint"));
    fullScoreHint_->setWordWrap(true);
    noteArea_ = new LabeledTextArea(QStringLiteral("备注（选填）"), 72, false);
    noteArea_->textView()->setObjectName(QStringLiteral("examNoteText"));
    saveButton_ = new GradientButton(isNew_ ? QStringLiteral("创建并开始录入") : QStringLiteral("保存"));
    saveButton_->setObjectName(QStringLiteral("examSaveButton"));
    saveButton_->setFixedHeight(50);
    connect(saveButton_, &QPushButton::clicked, this, [this] { saveTap(); });
    setMainAction(saveButton_);
    // textEdited fires for the user's typing but not for setText(), so a proposed full score is
    // not labelled as changed by hand.
    connect(fullScoreField_->textField(), &QLineEdit::textEdited, this, [this] { updateFullScoreHint(true); });
    for (QWidget* widget : QList<QWidget*>{titleField_, subjectPicker_, kindPicker_, dateField_, fullScoreField_,
                                           fullScoreHint_, noteArea_, saveButton_}) {
        stack->addWidget(widget);
    }

    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(16, 16, 16, 24);
    contentLayout->addWidget(card);
    contentLayout->addStretch(1);
    AppTheme::followBackground(content, AppTheme::Colors::background());
    ScrollPage::fill(this, content);
}

void GradeExamFormViewController::fill()
{
    titleField_->textField()->setText(exam_.title);
    subjectPicker_->prepare(exam_.subject);
    kindPicker_->prepare(exam_.examKind);
    dateField_->setDateString(exam_.examDate);
    fullScoreField_->textField()->setText(ScoreFormat::display(exam_.fullScore));
    fullScoreHint_->setText(defaultHint());
    noteArea_->textView()->setPlainText(exam_.note.value_or(QString()));
    QPointer<GradeExamFormViewController> self(this);
    // Set after prepare(), so preparing the picker cannot run subjectChanged() and replace the
    // full score of an exam being edited.
    subjectPicker_->onChanged = [self] {
        if (self) {
            self->subjectChanged();
        }
    };
    // A new exam starts with the default for the prepared subject and stage in place of the blank
    // exam's own full score.
    if (isNew_) {
        applyDefaultFullScore(true);
    }
}

double GradeExamFormViewController::defaultFullScore() const
{
    return SubjectCatalog::defaultFullScore(subjectPicker_->selectedSubject(), subjectPicker_->selectedStage());
}

QString GradeExamFormViewController::defaultHint() const
{
    return SubjectCatalog::defaultFullScoreHint(subjectPicker_->selectedSubject(), subjectPicker_->selectedStage());
}

void GradeExamFormViewController::subjectChanged()
{
    // A new stage or subject always proposes its own full score, over a typed one too.
    fullScoreField_->textField()->setText(ScoreFormat::display(defaultFullScore()));
    fullScoreHint_->setText(defaultHint());
}

// Typing 120 shows that number as changed by hand; emptying the field brings the default hint
// back, which fits saveBeforeLeaving(), where an empty field is saved as the default.
void GradeExamFormViewController::updateFullScoreHint(bool manual)
{
    const QString typed = fullScoreField_->textField()->text().trimmed();
    fullScoreHint_->setText(manual && !typed.isEmpty()
                                ? QStringLiteral("当前 ") + typed + QStringLiteral(" 分（已手动修改）")
                                : defaultHint());
}

void GradeExamFormViewController::applyDefaultFullScore(bool force)
{
    if (force || isNew_) {
        subjectChanged();
    }
}

bool GradeExamFormViewController::hasUnsavedChanges() const
{
    return inputs_.changed();
}

// Writes the inputs into exam_ before calling the store. When the store refuses, the baseline
// stays as it was, so the form still reports its unsaved changes.
bool GradeExamFormViewController::saveBeforeLeaving()
{
    exam_.title = titleField_->textField()->text().trimmed();
    exam_.subject = subjectPicker_->selectedSubject();
    exam_.examKind = kindPicker_->selectedKind();
    // Without a chosen date the exam keeps the one it had.
    if (const std::optional<QString> date = dateField_->dateString()) {
        exam_.examDate = *date;
    }
    exam_.note = noteArea_->textView()->toPlainText().trimmed();
    const std::optional<double> typed = GradeScoreText::number(fullScoreField_->textField()->text());
    // Text that is not a number, zero and negative numbers all fall back to the default: an input
    // of 0 fails the test and is saved as the full score suggested for the subject and stage.
    exam_.fullScore = typed && *typed > 0 ? *typed : defaultFullScore();
    try {
        StudentStore::shared().saveExam(exam_);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法保存"), error.userMessage());
        return false;
    }
    // Only a successful save makes the current inputs the new baseline.
    inputs_.keepAsSaved();
    return true;
}

// Without a navigation controller the exam is saved and the form simply stays.
void GradeExamFormViewController::saveTap()
{
    if (!saveBeforeLeaving()) {
        return;
    }
    NavigationController* navigation = navigationController();
    if (!navigation) {
        return;
    }
    if (!isNew_) {
        navigation->pop(this);
        return;
    }
    // The form is left out of the new stack, so going back from score entry leads to the screen
    // before it and not to a form whose exam already exists.
    QList<ViewController*> stack;
    for (ViewController* controller : navigation->viewControllers()) {
        if (!qobject_cast<GradeExamFormViewController*>(controller)) {
            stack.append(controller);
        }
    }
    // Score entry loads the exam from the store by this id, so the save above must have succeeded
    // first.
    stack.append(new GradeEntryViewController(exam_.localId));
    navigation->setViewControllers(stack);
}
