/*
 * Drives the exam form through its widgets, typing, picking stages and pressing save, then reads
 * the result back from the fields, the store and the navigation stack. SetUp fixes the clock and
 * the preferred stage before it pushes the list, so the proposed date and full score are known
 * values. A new exam goes from the list to the form and on to score entry, while an edit returns
 * straight to the list. `list` lies under the form on the stack, and the tests compare `top()`
 * with it to see that the later screens were really left.
 */
#include "GradesScreenFixture.h"
#include "grades/ExamListModel.h"
#include "grades/GradeEntryViewController.h"
#include "grades/GradeExamFormViewController.h"
#include "grades/GradeExamListViewController.h"
#include "platform/Clock.h"
#include "ui_kit/GradeExamKindPicker.h"
#include "ui_kit/GradeSubjectPicker.h"
#include "ui_kit/LabeledDateField.h"

#include <QLineEdit>
#include <QListView>

class GradeExamFormScreenTest : public GradesScreenFixture {
protected:
    void SetUp() override
    {
        GradesScreenFixture::SetUp();
        // The form proposes today's date and the stage's full score, so both are pinned:
        // 2024-05-20 and, for Junior, 120.
        Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
        SubjectCatalog::setPreferredStage(SchoolStage::Junior);
        list = push(new GradeExamListViewController);
    }

    GradeExamFormViewController* openNew()
    {
        pressBar("gradeExamAddButton");
        return qobject_cast<GradeExamFormViewController*>(top());
    }

    static QLineEdit* field(QWidget* form, const char* name) { return form->findChild<QLineEdit*>(name); }

    static void retype(QLineEdit* edit, const QString& text)
    {
        // Backspace goes through the key events a user would cause, so the line edit emits
        // textEdited, which setText would not. With an empty `text` the field just ends up blank.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        typeText(edit, text);
    }

    static void pickStage(QWidget* form, const QString& stage)
    {
        pickOption(form->findChild<GradeSubjectPicker*>()->stageField(), stage);
    }

    GradeExamListViewController* list = nullptr;
};

TEST_F(GradeExamFormScreenTest, ANewExamProposesTheStagesFullScoreAndFollowsTheTeachersChanges)
{
    GradeExamFormViewController* form = openNew();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(field(form, "examTitleText")->text(), "");
    EXPECT_EQ(form->findChild<GradeSubjectPicker*>()->selectedSubject(), Subject::chinese());
    EXPECT_EQ(form->findChild<GradeExamKindPicker*>()->selectedKind(), ExamKind::unit());
    EXPECT_EQ(form->findChild<LabeledDateField*>()->dateString(), "2024-05-20");
    EXPECT_EQ(field(form, "examFullScoreText")->text(), "120");
    EXPECT_EQ(labelText(form, "examFullScoreHint"), "初中常规 120 分，可改");
    EXPECT_EQ(form->findChild<QAbstractButton*>("examSaveButton")->text(), "创建并开始录入");

    QLineEdit* fullScore = field(form, "examFullScoreText");
    retype(fullScore, " 105 ");
    EXPECT_EQ(labelText(form, "examFullScoreHint"), "当前 105 分（已手动修改）");
    // An emptied field no longer counts as changed by hand, so the hint goes back to the stage's
    // default.
    retype(fullScore, "");
    EXPECT_EQ(labelText(form, "examFullScoreHint"), "初中常规 120 分，可改");

    pickStage(form, "高中");
    EXPECT_EQ(fullScore->text(), "150");
    EXPECT_EQ(labelText(form, "examFullScoreHint"), "高考语数外 150 分，可改");
}

TEST_F(GradeExamFormScreenTest, TheFullScoreIsReadWithACommaAndFallsBackToTheDefault)
{
    // Only "98,5" is a usable score here, its comma standing for the decimal point; text, zero, a
    // negative number and infinity give the Junior default.
    const struct {
        const char* typed;
        double saved;
    } cases[] = {{"98,5", 98.5}, {"abc", 120}, {"0", 120}, {"-10", 120}, {"inf", 120}};
    // Exams pile up in the store over the rounds, so the typed text doubles as the title by which
    // each one is found.
    for (const auto& [typed, saved] : cases) {
        GradeExamFormViewController* form = openNew();
        typeText(field(form, "examTitleText"), QString::fromUtf8(typed));
        retype(field(form, "examFullScoreText"), QString::fromUtf8(typed));
        press(form, "examSaveButton");
        const QList<ScoreExam> exams = store().listExams();
        ASSERT_FALSE(exams.isEmpty()) << typed;
        const auto saved_ = std::find_if(exams.cbegin(), exams.cend(),
                                         [&](const ScoreExam& exam) { return exam.title == typed; });
        ASSERT_NE(saved_, exams.cend()) << typed;
        EXPECT_EQ(saved_->fullScore, saved) << typed;
        // Creating lands on score entry, and Back shows the list.
        ASSERT_NE(qobject_cast<GradeEntryViewController*>(top()), nullptr);
        nav->pop();
        QApplication::processEvents();
        EXPECT_EQ(top(), list);
    }
}

TEST_F(GradeExamFormScreenTest, ABlankTitleIsRefusedAndAnEditPopsToTheUpdatedList)
{
    GradeExamFormViewController* form = openNew();
    QTest::keyClicks(field(form, "examTitleText"), "   ");
    press(form, "examSaveButton");
    EXPECT_EQ(answerAlert(), QStringList({"无法保存", "请填写考试名称"}));
    EXPECT_EQ(top(), form);
    EXPECT_TRUE(store().listExams().isEmpty());
    nav->pop();
    QApplication::processEvents();

    addExam("月考", Subject::chinese(), "2024-03-05", 100);
    ScoreExam stored = store().listExams().first();
    nav->push(new GradeExamFormViewController(stored));
    QApplication::processEvents();
    form = qobject_cast<GradeExamFormViewController*>(top());
    EXPECT_EQ(field(form, "examFullScoreText")->text(), "100");
    EXPECT_EQ(form->findChild<QAbstractButton*>("examSaveButton")->text(), "保存");
    // Going through 初中 first makes the second pick a real change whatever stage the form opened
    // with; the stored 100 then gives way to 150.
    pickStage(form, "初中");
    pickStage(form, "高中");
    EXPECT_EQ(field(form, "examFullScoreText")->text(), "150");
    retype(field(form, "examTitleText"), "第一次月考");
    press(form, "examSaveButton");
    EXPECT_EQ(top(), list);
    const QAbstractItemModel* model = list->findChild<QListView*>("gradeExamTable")->model();
    EXPECT_EQ(model->index(0, 0).data().toString(), "第一次月考");
    EXPECT_EQ(model->index(0, 0).data(ExamListModel::MetaTextRole).toString(), "单元测验  ·  2024-03-05  ·  满分 150");
}
