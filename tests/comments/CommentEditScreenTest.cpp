/*
 * Drives the comment editor as a teacher would, by pressing its buttons, picking kinds and
 * answering its alerts, then compares the widgets with what the store holds. The fixture adds one
 * student and a plain root screen; edit() then opens the editor for that student, and the other
 * helpers act on the editor opened last. Much of the checking concerns the stored source, auto or
 * manual, and what happens to unsaved text when another kind is picked. Other tests cover the
 * wrapping of the summary label and the menus that insert bank sentences.
 */
#include "CommentScreenTest.h"
#include "comments/CommentBank.h"
#include "comments/CommentBankStore.h"
#include "comments/CommentEditViewController.h"
#include "storage/ScoreExam.h"
#include "storage/StudentComment.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledTextArea.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextLayout>
#include <algorithm>

class CommentEditScreenTest : public CommentScreenTest {
protected:
    // The student is added before any screen opens, and as female, which is why {ta} is filled
    // with 她 further down. The plain controller lies under the editor, so a test can see that
    // saving leaves the editor.
    void SetUp() override
    {
        CommentScreenTest::SetUp();
        zhang = addStudent("张三", "2024001", Gender::Female);
        open(new ViewController);
    }

    // Reads the student afresh from the store's list, so changes made earlier in a test, such as
    // exam scores or a second student of the same name, are there when the editor opens. An id
    // that is not listed gives an empty item.
    StudentListItem student() const
    {
        for (const StudentListItem& item : store().list()) {
            if (item.localId == zhang) {
                return item;
            }
        }
        return {};
    }

    // Without a comment the editor starts a new one; with one it shows that comment. It replaces
    // screen, so helpers called afterwards no longer reach an editor opened before.
    CommentEditViewController* edit(const std::optional<StudentComment>& comment = std::nullopt)
    {
        screen = open(new CommentEditViewController(student(), comment));
        return screen;
    }

    QString kind() const
    {
        return screen->findChild<LabeledOptionField*>("commentKindField")->selectedValue();
    }
    QLineEdit* titleField() const
    {
        return screen->findChild<LabeledField*>("commentTitleField")->textField();
    }
    QPlainTextEdit* body() const
    {
        return screen->findChild<LabeledTextArea*>("commentBodyArea")->textView();
    }
    void type(const QString& text) const
    {
        // QTest types ASCII only; the text goes in where the cursor stands, as typed.
        body()->moveCursor(QTextCursor::End);
        body()->insertPlainText(text);
    }
    void press(const QString& objectName) const
    {
        QTest::mouseClick(screen->findChild<QPushButton*>(objectName), Qt::LeftButton);
    }
    // Expects the notice for a name that is unique in the class. Where two students share the name
    // the notice carries the number too, so that test presses the button itself.
    void save()
    {
        pressBar("commentSaveButton");
        EXPECT_EQ(answerAlert(), QStringList({"已保存", "评语已写入「张三」档案"}));
    }
    // Joins title, body and source with "|", so one comparison covers all three; "-" stands for no
    // comment of that kind.
    QString stored(CommentKind kind) const
    {
        const auto comment = store().loadComment(zhang, kind);
        return comment ? comment->title + "|" + comment->body + "|" + comment->source : QString("-");
    }

    QString zhang;
    // Null until edit() has run, so edit() must come before any helper that looks for a widget.
    CommentEditViewController* screen = nullptr;
};

TEST_F(CommentEditScreenTest, ANewCommentStartsFromTheDefaultTitleAndSavesTypedTextAsManual)
{
    edit();
    EXPECT_EQ(screen->title(), "张三");
    EXPECT_EQ(kind(), "期末评语");
    EXPECT_EQ(titleField()->text(), "2025-2026学年第二学期期末评语");
    EXPECT_EQ(body()->toPlainText(), "");
    EXPECT_EQ(screen->findChild<QLabel*>("commentStatsLabel")->text(),
              "2024001  ·  女\n暂无成绩  ·  表扬 0  ·  纪律 0  ·  作业问题 0  ·  近期出勤异常 0");

    // A body of blanks and line breaks counts as empty: the save is refused and the editor stays
    // on top.
    type(" \n ");
    pressBar("commentSaveButton");
    EXPECT_EQ(answerAlert(), QStringList({"请填写评语", "可点「根据学情自动生成」，或从评语库插入。"}));
    EXPECT_EQ(top(), screen);

    // A blank title is stored as the default title. The blanks typed earlier are still in front of
    // the text here, and the stored body shows they are trimmed.
    titleField()->setText("   ");
    type("认真踏实。");
    save();
    EXPECT_EQ(stored(CommentKind::TermEnd), "2025-2026学年第二学期期末评语|认真踏实。|manual");
    EXPECT_NE(top(), screen);
}

// Given a second 张三 in the class, the screen and its saved notice say which
// 张三 the comment is written for.
TEST_F(CommentEditScreenTest, ACommentForOneOfTwoStudentsOfOneNameNamesWhichOne)
{
    addStudent("张三", "2024009");
    edit();
    EXPECT_EQ(screen->title(), "张三（2024001）");
    type("认真踏实。");
    pressBar("commentSaveButton");
    EXPECT_EQ(answerAlert(), QStringList({"已保存", "评语已写入「张三（2024001）」档案"}));
}

TEST_F(CommentEditScreenTest, TheSummaryKeepsEachLabelWithItsNumberInTheSmallestWindow)
{
    // Given a student with two exams, so the summary carries an average and a trend
    for (const auto& [day, points] :
         {std::pair{QStringLiteral("2026-02-01"), 82.0}, std::pair{QStringLiteral("2026-03-01"), 85.5}}) {
        ScoreExam exam = ScoreExam::blank(classId);
        exam.title = QStringLiteral("月考");
        exam.subject = Subject::math();
        exam.examDate = day;
        store().saveExam(exam);
        // Scores of 82 and then 85.5, in date order, give an average of (82 + 85.5) / 2 = 83.75
        // and a rise of 3.5, the two figures looked for below.
        store().saveExamScores(exam.localId, {{zhang, points}});
    }
    // And the editor in the detail pane of an 800 × 520 window
    nav->resize(800 - 252, 520);
    edit();
    // Lets the pending layout run, since the label's width is read below and is not final before
    // that.
    QApplication::processEvents();
    auto* label = screen->findChild<QLabel*>("commentStatsLabel");

    // The lines the label draws at its width
    QString text = label->text();
    // QTextLayout breaks a line at the line separator, not at "\n". One character replaces one
    // character, so the positions used by mid() stay right.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                         : QTextOption::ManualWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before textLength() is read, because it decides how much text
        // the line takes. createLine() gives an invalid line once the text is used up, which ends
        // the loop.
        line.setLineWidth(label->contentsRect().width());
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    // If nothing wrapped, the pieces below would stand whole whatever the label did, so a minimum
    // number of lines is asserted first.
    ASSERT_GE(lines.size(), 3) << label->text().toStdString();

    // Then each label stands on the line of its number
    for (const QString& piece :
         {QStringLiteral("较上次 ↑3.5"), QStringLiteral("表扬 0"), QStringLiteral("纪律 0"),
          QStringLiteral("作业问题 0"), QStringLiteral("近期出勤异常 0")}) {
        // A label cut off from its number, with 表扬 ending one line and 0 starting the next, is
        // found in no single line and fails here.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const QString& line) { return line.contains(piece); }))
            << piece.toStdString() << " in " << lines.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(label->text().contains(QStringLiteral("百分制均分 83.75（良好）")));
}

TEST_F(CommentEditScreenTest, TheStoredSourceFollowsTheLastStepBeforeSaving)
{
    // Opens the editor, runs the steps, saves and reads the source back from the store. With no
    // comment given, the saved kind is the one a new comment starts with, TermEnd.
    const auto saveAfter = [&](const std::optional<StudentComment>& shown,
                               const std::function<void()>& steps) {
        edit(shown);
        steps();
        save();
        return store().loadComment(zhang, shown ? shown->kind : CommentKind::TermEnd)->source;
    };
    // The sentence menu opens only after a category is chosen, so it has to be waited for before
    // its first entry can be read. A failed ASSERT leaves this lambda alone, not the whole test.
    const auto insertFirstOpening = [&] {
        press("commentInsertButton");
        choose("commentInsertCategories", "开头");
        QMenu* sentences = waitForSheet("commentInsertSentences");
        ASSERT_NE(sentences, nullptr);
        const QString first = actionsOf(sentences).first();
        choose("commentInsertSentences", first);
    };

    // Typing after composing keeps the source auto, whereas inserting a bank sentence after
    // composing turns it to manual.
    EXPECT_EQ(saveAfter(std::nullopt,
                        [&] {
                            press("commentAutoButton");
                            type("补一句。");
                        }),
              "auto");
    EXPECT_TRUE(stored(CommentKind::TermEnd).contains("补一句。"));

    EXPECT_EQ(saveAfter(std::nullopt,
                        [&] {
                            press("commentAutoButton");
                            insertFirstOpening();
                        }),
              "manual");

    store().upsertComment(zhang, CommentKind::Midterm, "期中", "表格里的评语", "import", false);
    // Saving an imported comment unchanged already makes it manual. A stored auto comment stays
    // auto even after more is typed, as the next case shows.
    EXPECT_EQ(saveAfter(store().loadComment(zhang, CommentKind::Midterm), [] {}), "manual");

    store().upsertComment(zhang, CommentKind::Conduct, "操行", "生成的评语", "auto", false);
    EXPECT_EQ(saveAfter(store().loadComment(zhang, CommentKind::Conduct), [&] { type("再改改"); }), "auto");
    EXPECT_EQ(stored(CommentKind::Conduct), "操行|生成的评语再改改|auto");
}

TEST_F(CommentEditScreenTest, PickingAKindShowsItsCommentOrKeepsTheTextUnderItsTitle)
{
    store().upsertComment(zhang, CommentKind::Progress, "进步标题", "进步很大", "import", false);
    edit();
    titleField()->setText("我的标题");
    type("写了一半");

    // Nothing is stored for this kind, so the text stays without a question, but the title becomes
    // the kind's default even though another had been typed.
    pickOption(screen->findChild<LabeledOptionField*>("commentKindField"), "需关注");
    EXPECT_EQ(titleField()->text(), "2025-2026学年第二学期需关注");
    EXPECT_EQ(body()->toPlainText(), "写了一半");

    pickOption(screen->findChild<LabeledOptionField*>("commentKindField"), "进步寄语");
    // This kind has a stored comment that would replace the typed text, so the editor asks first;
    // 不保存 drops the text and loads the stored title and body.
    EXPECT_EQ(answerAlert("不保存").value(0), "尚未保存");
    EXPECT_EQ(titleField()->text(), "进步标题");
    EXPECT_EQ(body()->toPlainText(), "进步很大");

    // Composing replaces the text and keeps a title that is not blank.
    press("commentAutoButton");
    // Kept for the comparison after saving, since the drawn sentences differ from run to run.
    const QString composed = body()->toPlainText();
    // Which sentences are drawn depends on the student's (random) id; every one names the student.
    EXPECT_TRUE(composed.contains("张三")) << composed.toStdString();
    EXPECT_NE(composed, "进步很大");
    EXPECT_EQ(titleField()->text(), "进步标题");
    save();
    EXPECT_EQ(stored(CommentKind::Progress), "进步标题|" + composed + "|auto");
    EXPECT_EQ(stored(CommentKind::Notice), "-");
}

// Typed work is never replaced by the stored comment of the kind picked
// without the question that leaving the editor asks.
TEST_F(CommentEditScreenTest, PickingAStoredKindAfterTypingAsksWhatBecomesOfTheText)
{
    store().upsertComment(zhang, CommentKind::Progress, "进步标题", "进步很大", "manual", false);
    edit();
    const QString termTitle = titleField()->text();
    type("写了一半");

    pickOption(screen->findChild<LabeledOptionField*>("commentKindField"), "进步寄语");
    // Cancelling puts the kind field back to the old kind and leaves title and text as they were.
    EXPECT_EQ(answerAlert("取消"), QStringList({"尚未保存", "当前编辑尚未保存，离开会丢失这次填写的内容。"}));
    EXPECT_EQ(kind(), "期末评语");
    EXPECT_EQ(titleField()->text() + "|" + body()->toPlainText(), termTitle + "|写了一半");

    pickOption(screen->findChild<LabeledOptionField*>("commentKindField"), "进步寄语");
    // Saving writes the text under the kind being left, and only then does the editor show the
    // stored comment of the kind picked.
    answerAlert("保存");
    EXPECT_EQ(stored(CommentKind::TermEnd), termTitle + "|写了一半|manual");
    EXPECT_EQ(kind(), "进步寄语");
    EXPECT_EQ(body()->toPlainText(), "进步很大");

    type("又写");
    pickOption(screen->findChild<LabeledOptionField*>("commentKindField"), "期末评语");
    EXPECT_EQ(answerAlert("不保存").value(0), "尚未保存");
    // The text saved a moment ago comes back from the store, while the dropped 又写 never reached
    // the stored Progress comment.
    EXPECT_EQ(body()->toPlainText(), "写了一半");
    EXPECT_EQ(stored(CommentKind::Progress), "进步标题|进步很大|manual");

    // Nothing typed since: nothing to ask.
    pickOption(screen->findChild<LabeledOptionField*>("commentKindField"), "进步寄语");
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    EXPECT_EQ(body()->toPlainText(), "进步很大");
    // Loading a stored comment into the fields does not count as an edit.
    EXPECT_FALSE(screen->hasUnsavedChanges());
}

TEST_F(CommentEditScreenTest, InsertingOffersFilledSentencesByCategory)
{
    CommentBankStore& bank = CommentBankStore::shared();
    for (const CommentSnippet& snippet : CommentBank::builtIns()) {
        if (snippet.categoryId == "attendance") {
            // With all its sentences hidden, attendance must be missing from the category menu, as
            // must 空分类, which never gets one.
            bank.deleteSnippet(snippet);
        }
    }
    bank.addCategory("空分类");
    bank.addCategory("体育");
    QString sportsId;
    for (const CommentBankCategory& category : bank.categories()) {
        if (category.title == "体育") {
            sportsId = category.id;
        }
    }
    // Filled in, the name takes two characters and 她 one: 2 + 25 + 1 = 28 and 2 + 26 + 1 = 29, the
    // two sides of the menu's length limit.
    const QString of28 = "{name}" + QString(25, QChar(u'跑')) + "{ta}";
    const QString of29 = "{name}" + QString(26, QChar(u'跳')) + "{ta}";
    bank.addSnippet(sportsId, of28);
    bank.addSnippet(sportsId, of29);

    edit();
    type("开头的话。 \n");
    press("commentInsertButton");
    const QStringList categories = choose("commentInsertCategories", "体育");
    EXPECT_EQ(categories, QStringList({"开头", "学习", "课堂", "作业", "纪律", "进步", "品德", "需改进",
                                       "结语", "体育"}));
    const QString filled29 = "张三" + QString(26, QChar(u'跳')) + "她";
    // An entry of 28 characters is shown whole and one of 29 is cut to 28 plus "…". The cut is for
    // the menu alone: the body receives the full sentence.
    EXPECT_EQ(choose("commentInsertSentences", filled29.left(28) + "…"),
              QStringList({"张三" + QString(25, QChar(u'跑')) + "她", filled29.left(28) + "…"}));
    // The blank and line break at the end of the typed text are dropped, so the sentence follows
    // directly.
    EXPECT_EQ(body()->toPlainText(), "开头的话。" + filled29);
    // She writes on after the sentence: the keys are in 评语, at its end.
    nav->activateWindow();
    // QApplication::focusWidget() is null while none of the application's windows is active, so
    // the window has to become active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
    EXPECT_EQ(QApplication::focusWidget(), body());
    EXPECT_EQ(body()->textCursor().position(), body()->toPlainText().size());

    for (const CommentSnippet& snippet : CommentBank::builtIns()) {
        bank.deleteSnippet(snippet);
    }
    for (const CommentBankCategory& category : bank.categories()) {
        // Built-in categories cannot be deleted and would raise an error here. Deleting an own
        // category takes its sentences along, which leaves nothing to offer.
        if (!category.isBuiltin) {
            bank.deleteCategory(category.id);
        }
    }
    press("commentInsertButton");
    EXPECT_EQ(answerAlert(), QStringList({"评语库是空的", "请先到评语管理的「评语库」里新增句子。"}));
}
