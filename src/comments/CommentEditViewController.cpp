/*
 * Edits one student's comment of a chosen kind, with text that is typed, composed from the
 * student's records or inserted from the sentence bank. The constructor builds the form, loads the
 * profile that composing and inserting need, fills in the given comment and takes the result as
 * the saved state. After that, inputs_ tells whether the form differs from that state, and a
 * stored comment of another kind replaces it only once the leave check agrees. lastSource_ follows
 * where the text came from and is saved with it.
 */
#include "comments/CommentEditViewController.h"

#include "comments/BankCommentComposer.h"
#include "comments/CommentBank.h"
#include "comments/CommentBankStore.h"
#include "comments/CommentProfile.h"
#include "platform/KivoraError.h"
#include "storage/BehaviorRecord.h"
#include "storage/CaseTitles.h"
#include "storage/CommentComposer.h"
#include "storage/CommentKind.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentScore.h"
#include "storage/StudentShownName.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"
#include "ui_kit/ActionSheet.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PieceWrapLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Attendance issues count from this many days before today, as in whole-class generation.
constexpr int kAttendanceWindowDays = 60;
// Sentences longer than this are cut in the menu; the inserted text is whole.
constexpr int kMenuSentenceLength = 28;

// A sentence of exactly 28 characters is shown whole; one of 29 becomes its first 28 and an
// ellipsis.
QString menuTitle(const QString& sentence)
{
    if (TextCleanup::characterCount(sentence) <= kMenuSentenceLength) {
        return sentence;
    }
    return TextCleanup::firstCharacters(sentence, kMenuSentenceLength) + QStringLiteral("…");
}

// The student as the title and the saved notice name them: with the number
// where another student of the class bears the same name.
QString shownName(const StudentListItem& student)
{
    return StudentShownName::inCurrentClass(student.localId, student.name);
}

// Lets one failed read count as no records, so the screen still opens with the rest. Only
// KivoraError is absorbed. Callers name T themselves, because it cannot be deduced from a lambda
// passed as a std::function.
template <typename T> QList<T> orEmpty(const std::function<QList<T>()>& read)
{
    try {
        return read();
    } catch (const KivoraError&) {
        return {};
    }
}

} // namespace

CommentEditViewController::CommentEditViewController(const StudentListItem& student,
                                                     const std::optional<StudentComment>& comment,
                                                     QWidget* parent)
    : ViewController(QStringLiteral("commentEdit"), shownName(student), parent)
    , student_(student)
    , current_(comment)
{
    setRightBarButtonItems({BarButtonItem::withText(
        QStringLiteral("保存"), QStringLiteral("commentSaveButton"), [this] { saveTap(); },
        BarButtonItem::Style::Done)});
    setMainBarItem(QStringLiteral("commentSaveButton"));
    buildUI();
    // The field stores this callback, so it watches the screen through a QPointer instead of
    // relying on a bare this.
    QPointer<CommentEditViewController> self(this);
    kindField_->onChange = [self] {
        if (self) {
            self->kindChanged();
        }
    };
    loadProfile();
    fillForm(current_);
    // Has to follow fillForm(): otherwise the title and text just filled in would count as the
    // user's changes.
    inputs_.keepAsSaved();
}

void CommentEditViewController::buildUI()
{
    // Breaks fall between the pieces, so no label is parted from its number.
    statsLabel_ = new PieceWrapLabel;
    statsLabel_->setObjectName(QStringLiteral("commentStatsLabel"));
    statsLabel_->setFont(FormStyle::font(14));
    FormStyle::followTextColor(statsLabel_, AppTheme::Colors::label());
    statsLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The field deals in titles, and shownKind() turns the selected one back into a kind, so the
    // titles of the kinds must differ from one another.
    kindField_ = new LabeledOptionField(QStringLiteral("评语类型"),
                                        titlesOf(allCases<CommentKind>(), commentKindTitle),
                                        QStringLiteral("期末评语"));
    kindField_->setObjectName(QStringLiteral("commentKindField"));
    titleField_ =
        new LabeledField(QStringLiteral("标题"), QStringLiteral("例如：2025-2026学年第一学期期末评语"));
    titleField_->setObjectName(QStringLiteral("commentTitleField"));
    bodyArea_ = new LabeledTextArea(QStringLiteral("评语"), 220, false);
    bodyArea_->setObjectName(QStringLiteral("commentBodyArea"));

    auto* autoButton = new GradientButton(QStringLiteral("根据学情自动生成"));
    autoButton->setObjectName(QStringLiteral("commentAutoButton"));
    autoButton->setFixedHeight(48);
    connect(autoButton, &QPushButton::clicked, this, [this] { autoTap(); });
    // Kept as a member because both insertion sheets are opened at this button.
    insertButton_ = FormStyle::textButton(QStringLiteral("从评语库插入一句"), 16, AppTheme::Colors::primary(),
                                          Qt::AlignCenter, QStringLiteral("commentInsertButton"));
    insertButton_->setFont(FormStyle::font(16, QFont::Medium));
    insertButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(insertButton_, &QPushButton::clicked, this, [this] { insertTap(); });

    QVBoxLayout* column = FormColumn::fill(this, QStringLiteral("commentEditScroll")).rows;
    column->addWidget(new FormSectionHeader(QStringLiteral("学生学情"),
                                            QStringLiteral("生成评语时会参考这些信息，生成后仍可改字句。")));
    column->addWidget(FormCard::make(QString(), QString(), {statsLabel_}, 12));
    column->addWidget(new FormSectionHeader(QStringLiteral("评语内容")));
    column->addWidget(FormCard::make(QString(), QString(),
                                     {kindField_, titleField_, bodyArea_, autoButton, insertButton_}, 12));
}

void CommentEditViewController::loadProfile()
{
    StudentStore& store = StudentStore::shared();
    // With today at 31 March of a common year, 60 days back is 30 January.
    const QString since = StudentDateFormat::day(CommentComposer::today().addDays(-kAttendanceWindowDays));
    const QString id = student_.localId;
    const QList<StudentScore> scores = orEmpty<StudentScore>([&] { return store.listScores(id, false); });
    const QList<BehaviorRecord> behaviors =
        orEmpty<BehaviorRecord>([&] { return store.listBehaviors(id, false); });
    int attendanceIssues = 0;
    try {
        // The store counts for many students at once; one without an entry has no issues and gets
        // 0. A failed read leaves the count at 0 too.
        attendanceIssues = store.attendanceIssueCountByStudent(since).value(id, 0);
    } catch (const KivoraError&) {
    }
    // Taken once, when the screen opens. Composing and inserting both work from this snapshot and
    // do not read the records again.
    profile_ = BankCommentComposer().profile(student_, scores, behaviors, attendanceIssues);
    // Two paragraphs: student number and gender, then the summary of the profile.
    statsLabel_->setParagraphs(
        {{student_.studentNo,
          student_.gender == Gender::Female ? QStringLiteral("女") : QStringLiteral("男")},
         CommentProfile::summaryPieces(*profile_)},
        CommentProfile::summarySeparator());
}

CommentKind CommentEditViewController::shownKind() const
{
    return matchCommentKind(kindField_->selectedValue());
}

// Runs when the field already shows the new kind, while formKind_ still names the kind the text
// was written for. The two stay apart until it is decided whether the form may be replaced.
void CommentEditViewController::kindChanged()
{
    const CommentKind kind = shownKind();
    std::optional<StudentComment> stored;
    try {
        stored = StudentStore::shared().loadComment(student_.localId, kind);
    } catch (const KivoraError&) {
    }
    // Nothing is stored for the new kind, or it could not be read, so there is nothing to put in
    // place of the text. Only the title changes, to the new kind's default.
    if (!stored) {
        // The text typed so far stays, now for the new kind.
        formKind_ = kind;
        titleField_->textField()->setText(CommentComposer::defaultTitle(kind));
        return;
    }
    // The stored comment would replace the form: what was typed for the kind
    // shown before is saved under it or let go, as on leaving.
    kindField_->applySelection(commentKindTitle(formKind_));
    QPointer<CommentEditViewController> self(this);
    // The stored comment is copied into the callback, since the answer may come after this method
    // has returned.
    canLeave([self, comment = *stored](bool mayLeave) {
        if (self && mayLeave) {
            self->showStoredKind(comment);
        }
    });
}

void CommentEditViewController::showStoredKind(const StudentComment& stored)
{
    fillForm(stored);
    inputs_.keepAsSaved();
}

void CommentEditViewController::fillForm(const std::optional<StudentComment>& comment)
{
    if (!comment) {
        // A new comment gets only a default title; the body, the source and formKind_ are left as
        // they are.
        titleField_->textField()->setText(CommentComposer::defaultTitle(shownKind()));
        return;
    }
    kindField_->applySelection(commentKindTitle(comment->kind));
    titleField_->textField()->setText(comment->title);
    bodyArea_->textView()->setPlainText(comment->body);
    // The form, the source and formKind_ move together, so a later change of kind compares against
    // the comment now on display.
    current_ = comment;
    lastSource_ = comment->source;
    formKind_ = comment->kind;
}

void CommentEditViewController::autoTap()
{
    if (!profile_) {
        return;
    }
    const CommentKind kind = shownKind();
    // Replaces the whole body, whatever was typed there before.
    bodyArea_->textView()->setPlainText(BankCommentComposer().compose(*profile_, kind));
    // Typing afterwards leaves this value in place; only inserting a sentence or filling in a
    // stored comment sets it anew.
    lastSource_ = QStringLiteral("auto");
    // A title already entered is kept.
    if (titleField_->text().isEmpty()) {
        titleField_->textField()->setText(CommentComposer::defaultTitle(kind));
    }
}

void CommentEditViewController::insertTap()
{
    if (!profile_) {
        return;
    }
    QList<CommentBankGroup> groups;
    try {
        groups = CommentBankStore::shared().grouped();
    } catch (const KivoraError&) {
        // When the class's bank cannot be read, the built-in sentences are still offered.
        groups = CommentBank::builtinGrouped();
    }
    // grouped() includes custom categories without sentences, which would lead to a second sheet
    // with nothing to pick.
    groups.removeIf([](const CommentBankGroup& group) { return group.snippets.isEmpty(); });
    if (groups.isEmpty()) {
        presentSimpleAlert(QStringLiteral("评语库是空的"),
                           QStringLiteral("请先到评语管理的「评语库」里新增句子。"));
        return;
    }
    QMenu* menu =
        ActionSheet::make(this, QStringLiteral("commentInsertCategories"), QStringLiteral("插入一句"),
                                 QStringLiteral("按分类挑选，插入后会自动换成该学生的姓名和人称。"));
    QPointer<CommentEditViewController> self(this);
    // The menu actions run after this method has returned, so they carry their own copy of the
    // profile.
    const StudentCommentProfile profile = *profile_;
    for (const CommentBankGroup& group : groups) {
        menu->addAction(group.category.title, this, [self, group, profile] {
            // The second sheet opens once the first has fully closed.
            QMetaObject::invokeMethod(
                self, [self, group, profile] { self->pickSnippet(group, profile); }, Qt::QueuedConnection);
        });
    }
    DesktopSheetPresenter::presentActionSheet(menu, this, insertButton_);
}

void CommentEditViewController::pickSnippet(const CommentBankGroup& group,
                                            const StudentCommentProfile& profile)
{
    if (group.snippets.isEmpty()) {
        presentSimpleAlert(QStringLiteral("该分类还没有句子"),
                           QStringLiteral("可到评语库右上角「+」新增评语。"));
        return;
    }
    QMenu* menu =
        ActionSheet::make(this, QStringLiteral("commentInsertSentences"), group.category.title);
    QPointer<CommentEditViewController> self(this);
    for (const CommentSnippet& snippet : group.snippets) {
        // Filled in before the menu is built, so the entry shows the student's name and the text
        // inserted is the very one that was offered.
        const QString filled = BankCommentComposer::fill(snippet.text, profile);
        menu->addAction(menuTitle(filled), this, [self, filled] {
            if (self) {
                self->appendBody(filled);
            }
        });
    }
    DesktopSheetPresenter::presentActionSheet(menu, this, insertButton_);
}

void CommentEditViewController::appendBody(const QString& sentence)
{
    const QString trimmed = bodyArea_->text();
    QPlainTextEdit* body = bodyArea_->textView();
    // Sentences are joined without a space, as Chinese text needs none: "甲。" and "乙。" become
    // "甲。乙。". setPlainText puts the cursor back at the start, hence the move to the end below.
    body->setPlainText(trimmed.isEmpty() ? sentence : trimmed + sentence);
    // Also applies to a body that was composed automatically: one inserted sentence makes the
    // whole text count as manual.
    lastSource_ = QStringLiteral("manual");
    // She writes on after the sentence she inserted.
    body->moveCursor(QTextCursor::End);
    body->setFocus(Qt::OtherFocusReason);
}

// A changed title or kind over an empty body therefore does not count as unsaved.
bool CommentEditViewController::hasUnsavedChanges() const
{
    // Without a text there is nothing that could be saved.
    return !bodyArea_->text().isEmpty() && inputs_.changed();
}

// Returns true only once the comment is stored. On false the user has already been told why, so
// callers just stay on the screen.
bool CommentEditViewController::saveBeforeLeaving()
{
    const QString body = bodyArea_->text();
    if (body.isEmpty()) {
        presentSimpleAlert(QStringLiteral("请填写评语"),
                           QStringLiteral("可点「根据学情自动生成」，或从评语库插入。"));
        return false;
    }
    const CommentKind kind = shownKind();
    QString title = titleField_->text();
    // An emptied title is saved as the default of the kind shown; the field itself is not changed.
    if (title.isEmpty()) {
        title = CommentComposer::defaultTitle(kind);
    }
    // Only "auto" is passed on; any other value, including an empty one when nothing was generated
    // or inserted, is saved as "manual".
    const QString source = lastSource_ == QStringLiteral("auto") ? lastSource_ : QStringLiteral("manual");
    try {
        StudentStore::shared().upsertComment(student_.localId, kind, title, body, source, true);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法保存"), error.userMessage());
        return false;
    }
    // Comes after the write has succeeded, so a failed save still counts as unsaved changes.
    inputs_.keepAsSaved();
    return true;
}

void CommentEditViewController::saveTap()
{
    if (!saveBeforeLeaving()) {
        return;
    }
    QPointer<CommentEditViewController> self(this);
    // The screen closes from the notice's callback, so the user sees the confirmation first.
    presentSimpleAlert(QStringLiteral("已保存"),
                       QStringLiteral("评语已写入「") + shownName(student_) + QStringLiteral("」档案"),
                       [self] {
                           if (self) {
                               self->close();
                           }
                       });
}

void CommentEditViewController::close()
{
    // The screen may be pushed on a navigation stack or shown as a sheet of its own; each needs
    // its own way of closing.
    if (NavigationController* navigation = navigationController()) {
        navigation->pop(this);
    } else {
        DesktopSheetPresenter::dismissSheet(this);
    }
}
