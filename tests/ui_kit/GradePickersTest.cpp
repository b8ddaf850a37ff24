/*
 * Drives the subject picker and the exam-kind picker through their visible controls and checks
 * what they show, select, report and store. A picker is placed on a form, then a test picks from
 * an option field or taps an add button and answers the prompt. Results are read from the picker
 * and, where something is kept, from the catalogue or store behind it. The preferred stage lives
 * in SubjectCatalog, outside the pickers, so the subject tests set it before they build one.
 */
#include "FormTestSupport.h"
#include "ui_kit/GradeExamKindPicker.h"
#include "ui_kit/GradeSubjectPicker.h"
#include "ui_kit/LabeledOptionField.h"

namespace {

const QString kSubjectPlaceholder = QStringLiteral("例如：高等代数 / 口语课 / 心理健康");
const QString kKindPlaceholder = QStringLiteral("例如：周练 / 摸底考 / 竞赛");

} // namespace

class GradePickersTest : public FormTest {
protected:
    // The callback is attached only after prepare, so changes counts what happens to a picker once
    // it is set up; a report made during prepare itself would not be counted.
    GradeSubjectPicker* subjectPicker(const Subject& subject)
    {
        auto* picker = place(new GradeSubjectPicker);
        picker->prepare(subject);
        picker->onChanged = [this] { ++changes; };
        return picker;
    }
    static QString stageShown(GradeSubjectPicker* picker) { return picker->stageField()->selectedValue(); }
    static QString subjectShown(GradeSubjectPicker* picker)
    {
        return picker->subjectField()->selectedValue();
    }
    static void tap(QWidget* picker, const char* button)
    {
        QTest::mouseClick(picker->findChild<QPushButton*>(button), Qt::LeftButton);
    }

    // Shared by the pickers that subjectPicker makes within one test. GoogleTest builds a new
    // fixture for each test, so it starts from 0.
    int changes = 0;
};

TEST_F(GradePickersTest, PrepareShowsAStageThatOffersTheSubjectWithoutStoringIt)
{
    struct Case {
        SchoolStage preferred;
        Subject subject;
        QString stage;
    };
    const Subject physics(QStringLiteral("physics"));
    // A preferred stage that offers the subject is shown as it is, as with Senior and physics.
    // Otherwise a stage that does offer it is shown: physics under Primary opens at 初中.
    for (const Case& c :
         {Case{SchoolStage::Primary, physics, "初中"},
          Case{SchoolStage::University, Subject::chinese(), "小学"},
          Case{SchoolStage::All, Subject::chinese(), "全部"}, Case{SchoolStage::Senior, physics, "高中"}}) {
        SubjectCatalog::setPreferredStage(c.preferred);
        GradeSubjectPicker* picker = subjectPicker(c.subject);
        EXPECT_EQ(stageShown(picker), c.stage);
        EXPECT_EQ(subjectShown(picker), SubjectCatalog::title(c.subject.code()));
        EXPECT_EQ(picker->selectedSubject(), c.subject);
        // The stage shown may differ from the preferred one but must not be written back: opening
        // a physics record leaves Primary as the preference.
        EXPECT_EQ(SubjectCatalog::preferredStage(), c.preferred);
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(GradePickersTest, PickingAStageNarrowsTheListAndIsRemembered)
{
    // Given 科学 at 初中
    SubjectCatalog::setPreferredStage(SchoolStage::Junior);
    GradeSubjectPicker* picker = subjectPicker(Subject(QStringLiteral("science")));
    ASSERT_EQ(subjectShown(picker), "科学");

    // When the teacher picks 高中, which has no 科学
    pick(picker->stageField()->desktopBox(), "高中");

    // Then the first senior subject is chosen and 高中 is kept for the next form
    EXPECT_EQ(subjectShown(picker), "语文");
    EXPECT_EQ(picker->selectedSubject(), Subject::chinese());
    // Pins the size of the senior list, so a subject added to it or taken from it needs this
    // number changed too.
    EXPECT_EQ(picker->subjectField()->options().size(), 19);
    EXPECT_EQ(SubjectCatalog::preferredStage(), SchoolStage::Senior);
    // The pick changed both the stage and the subject (科学 to 语文), yet it is reported once.
    EXPECT_EQ(changes, 1);

    // And a picked subject is reported
    pick(picker->subjectField()->desktopBox(), "物理");
    EXPECT_EQ(picker->selectedSubject(), Subject(QStringLiteral("physics")));
    EXPECT_EQ(changes, 2);

    // And 自定义 without own subjects offers only 其他
    pick(picker->stageField()->desktopBox(), "自定义");
    EXPECT_EQ(picker->subjectField()->options(), QStringList{"其他"});
    // 物理 is not in the new list, so the selection moves to the one option left instead of keeping
    // a subject that is no longer offered.
    EXPECT_EQ(picker->selectedSubject(), Subject::other());
}

TEST_F(GradePickersTest, AddingABuiltinTitleStoresNothingButAnOtherNameStoresAnOwnSubject)
{
    SubjectCatalog::setPreferredStage(SchoolStage::All);
    GradeSubjectPicker* picker = subjectPicker(Subject::english());

    tap(picker, "subjectAddButton");
    answerPrompt("数学", kSubjectPlaceholder);
    // 数学 is a built-in title, so the typed name selects the existing subject and the list of own
    // subjects stays empty.
    EXPECT_EQ(picker->selectedSubject(), Subject::math());
    EXPECT_EQ(subjectShown(picker), "数学");
    EXPECT_TRUE(StudentStore::shared().listCustomSubjects().isEmpty());

    tap(picker, "subjectAddButton");
    answerPrompt("汉语", kSubjectPlaceholder);
    // Each entry is a pair: first is the code a Subject is built from, second is the title as
    // typed.
    const auto own = StudentStore::shared().listCustomSubjects();
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().second, "汉语");
    EXPECT_EQ(picker->selectedSubject(), Subject(own.first().first));
    EXPECT_EQ(subjectShown(picker), "汉语");
    EXPECT_EQ(picker->subjectField()->options().last(), "汉语");
    // One change for 数学 and one for 汉语. The refused name below must leave the count at 2.
    EXPECT_EQ(changes, 2);

    tap(picker, "subjectAddButton");
    // 21 characters, one more than the 20 the alert allows.
    answerPrompt(QString(21, QChar(u'课')), kSubjectPlaceholder);
    EXPECT_EQ(takeAlert(),
              std::make_pair(QStringLiteral("无法添加"), QStringLiteral("科目名称请控制在 20 字以内")));
    EXPECT_EQ(cancelPrompt(), QString(21, QChar(u'课'))) << "the prompt keeps the refused name";
    EXPECT_EQ(subjectShown(picker), "汉语");
    EXPECT_EQ(changes, 2);
}

TEST_F(GradePickersTest, KindAddedInOneFormAppearsInTheOtherWithItsChoiceKept)
{
    // Both pickers exist before the kind is added, so the second has to take up the new option
    // while it is open.
    auto* first = place(new GradeExamKindPicker);
    auto* second = place(new GradeExamKindPicker);
    second->prepare(ExamKind::finalExam());
    EXPECT_EQ(second->kindField()->selectedValue(), "期末");
    EXPECT_EQ(second->selectedKind(), ExamKind::finalExam());
    EXPECT_EQ(first->kindField()->selectedValue(), "单元测验");
    // Hides the fixture's counter of the same name and counts the reports of the first picker
    // only.
    int changes = 0;
    first->onChanged = [&] { ++changes; };

    tap(first, "examKindAddButton");
    answerPrompt("周练", kKindPlaceholder);

    // The order matters as the lists are compared whole: an added kind comes after the built-in
    // ones.
    const QStringList expected{"随堂测验", "单元测验", "月考", "期中", "期末", "作业", "周练"};
    EXPECT_EQ(first->kindField()->options(), expected);
    EXPECT_EQ(first->kindField()->selectedValue(), "周练");
    // Only the prefix of an added kind's raw value is fixed here; what follows it is left open.
    EXPECT_EQ(first->selectedKind().rawValue().left(2), "k:");
    EXPECT_EQ(second->kindField()->options(), expected);
    EXPECT_EQ(second->selectedKind(), ExamKind::finalExam());
    EXPECT_EQ(changes, 1);

    tap(first, "examKindAddButton");
    answerPrompt(QString(21, QChar(u'考')), kKindPlaceholder);
    EXPECT_EQ(takeAlert(),
              std::make_pair(QStringLiteral("无法添加"), QStringLiteral("类型名称请控制在 20 字以内")));
    EXPECT_EQ(cancelPrompt(), QString(21, QChar(u'考'))) << "the prompt keeps the refused name";
    EXPECT_EQ(first->kindField()->selectedValue(), "周练");
}
