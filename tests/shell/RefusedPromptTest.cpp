#include "EditorCatalog.h"
#include "PaintedListDriver.h"
#include "SheetDriver.h"
#include "comments/CommentBank.h"
#include "homework/HomeworkStore.h"
#include "platform/UserDefaults.h"
#include "points/PointStore.h"
#include "seating/SeatingStore.h"
#include "seating/SeatingViewController.h"
#include "storage/AttendanceKindDef.h"
#include "storage/CustomColumnSource.h"
#include "storage/ExamKindCatalog.h"
#include "storage/GuardianRelationCatalog.h"
#include "todos/TodoKindManageViewController.h"
#include "todos/TodoKindStore.h"
#include "ui_kit/SegmentedControl.h"
#include "worklog/WorkLogKindStore.h"

#include <QDialog>
#include <memory>

namespace {

// A prompt whose value is refused stays open with what the teacher typed, the
// refusal shown over it; once she has read it the keys are back in the field
// she pressed Enter in, and nothing was stored. Each prompt is opened on its
// own screen, as she opens it.
class RefusedPromptTest : public LeaveGuardFixture {
protected:
    struct RefusedPrompt {
        QString name;
        std::function<void(RefusedPromptTest&)> open;
        // The first field's text, then the second's.
        QStringList typed;
        QStringList refusal;
        std::function<bool()> nothingStored;
    };

    void SetUp() override
    {
        LeaveGuardFixture::SetUp();
        EditorCatalog::addStudent("韩梅梅", "1");
    }

    static QStringList fieldsOf(QDialog* prompt)
    {
        QStringList texts;
        for (const char* name : {"textPromptField", "textPromptSecondField"}) {
            if (auto* field = prompt->findChild<QLineEdit*>(name)) {
                texts.append(field->text());
            }
        }
        return texts;
    }

    void pressIn(const QString& objectName) { EditorCatalog::pressIn(top(), objectName); }

    // The first row's "流水" on 学生积分: the student's ledger.
    void openLedger()
    {
        EditorCatalog::selectFeature("学生积分");
        RowListView* rows = PaintedList::find(top(), "pointRows");
        ASSERT_NE(rows, nullptr);
        const int parts = int(rows->partRects(rows->model()->index(0, 0)).size());
        ASSERT_TRUE(PaintedList::clickPart(rows, 0, parts - 1));
    }

    void openCommentBank()
    {
        EditorCatalog::selectFeature("评语管理");
        auto* segments = top()->findChild<SegmentedControl*>("commentSegment");
        ASSERT_NE(segments, nullptr);
        QTest::mouseClick(segments, Qt::LeftButton, {}, segments->segmentRect(1).center());
        QApplication::processEvents();
        pressBar("commentBankAddButton");
    }

    static bool noPoints()
    {
        const QList<StudentListItem> students = StudentStore::shared().list();
        return std::all_of(students.cbegin(), students.cend(), [](const StudentListItem& student) {
            return PointStore::shared().listEntries(student.localId).isEmpty();
        });
    }

    template <typename List, typename Title>
    static int countTitled(const List& all, const QString& title, Title titleOf)
    {
        return int(std::count_if(all.cbegin(), all.cend(),
                                 [&](const auto& item) { return titleOf(item) == title; }));
    }

    static QList<RefusedPrompt> prompts()
    {
        const auto bar = [](const QString& feature, const QStringList& steps) {
            return [feature, steps](RefusedPromptTest& test) {
                EditorCatalog::selectFeature(feature);
                for (const QString& step : steps) {
                    test.pressBar(step);
                }
            };
        };
        const QString tooLongName = "一二三四五六七八九十一二三四五六七八九十一";
        const QStringList wholeNumber{"分值无效", "请输入整数，如 2 或 -1。"};
        const auto rolesBefore = std::make_shared<qsizetype>(0);
        return {
            {"自定义分 on the board",
             [](RefusedPromptTest& test) {
                 EditorCatalog::selectFeature("学生积分");
                 test.pressBar("pointCustomButton");
                 ASSERT_TRUE(ScreenTest::choosePopoverRow("韩梅梅"));
             },
             {"帮助同学", "abc"},
             wholeNumber,
             noPoints},
            {"自定义分 over the 0 the store refuses",
             [](RefusedPromptTest& test) {
                 EditorCatalog::selectFeature("学生积分");
                 test.pressBar("pointCustomButton");
                 ASSERT_TRUE(ScreenTest::choosePopoverRow("韩梅梅"));
             },
             {"帮助同学", "0"},
             {"无法记分", "分值不能为 0"},
             noPoints},
            {"自定义分 in the ledger",
             [](RefusedPromptTest& test) {
                 test.openLedger();
                 test.pressBar("pointLedgerAddButton");
                 ASSERT_TRUE(ScreenTest::choosePopoverRow("自定义…"));
             },
             {"帮助同学", "2.5"},
             wholeNumber,
             noPoints},
            {"自定义分 on the student's page",
             [](RefusedPromptTest& test) {
                 EditorCatalog::selectFeature("学生管理");
                 auto* rows = test.top()->findChild<QAbstractItemView*>("studentTable");
                 ASSERT_NE(rows, nullptr);
                 PaintedList::clickRow(rows, 0);
                 test.pressIn("addPointButton");
                 SheetDriver::choose("addPointSheet", "自定义…");
             },
             {"帮助同学", "两分"},
             {"分值无效", "请输入整数。"},
             noPoints},
            {"积分规则",
             bar("学生积分", {"pointSettingsButton", "pointRuleAddButton"}),
             {"小组合作", "两分"},
             {"分值无效", "请输入整数。"},
             [] {
                 return countTitled(PointStore::shared().listRules(), "小组合作",
                                    [](const PointRule& rule) { return rule.title; }) == 0;
             }},
            {"考勤类型",
             bar("考勤", {"attendanceKindsButton", "attendanceKindAddButton"}),
             {"值日缺席迟到又早退"},
             {"无法保存", "名称请控制在 8 个字以内"},
             [] { return StudentStore::shared().listAttendanceKinds().size() == 5; }},
            {"待办 kind",
             [](RefusedPromptTest& test) {
                 EditorCatalog::selectFeature("待办");
                 test.pane()->push(new TodoKindManageViewController);
                 test.pressBar("todoKindAddButton");
             },
             {"备课"},
             {"名称重复", "已有同名分类。"},
             [] {
                 return countTitled(TodoKindStore::all(), "备课",
                                    [](const StoredKind& k) { return k.title; }) == 1;
             }},
            {"工作留痕 kind",
             bar("工作留痕", {"workLogKindsButton", "workLogKindAddButton"}),
             {"家访/约谈"},
             {"名称重复", "已有同名分类。"},
             [] {
                 return countTitled(WorkLogKindStore::all(), "家访/约谈",
                                    [](const StoredKind& k) { return k.title; }) == 1;
             }},
            {"自定义科目",
             [bar](RefusedPromptTest& test) {
                 bar("成绩管理", {"gradeExamAddButton"})(test);
                 test.pressIn("subjectAddButton");
             },
             {tooLongName},
             {"无法添加", "科目名称请控制在 20 字以内"},
             [] { return StudentStore::shared().listCustomSubjects().isEmpty(); }},
            {"自定义考试类型",
             [bar](RefusedPromptTest& test) {
                 bar("成绩管理", {"gradeExamAddButton"})(test);
                 test.pressIn("examKindAddButton");
             },
             {"  "},
             {"无法添加", "请填写类型名称"},
             [] { return ExamKindCatalog::customKinds().isEmpty(); }},
            {"自定义监护人类型",
             [bar](RefusedPromptTest& test) {
                 bar("学生管理", {"studentAddButton"})(test);
                 test.pressIn("guardianAddRelationButton");
             },
             {tooLongName},
             {"无法添加", "类型名称请控制在 20 字以内"},
             [] { return GuardianRelationCatalog::pickerRelations() == GuardianRelation::builtins(); }},
            {"重命名课表",
             [](RefusedPromptTest& test) {
                 EditorCatalog::selectFeature("课程表");
                 QTest::mouseClick(test.pane()->titleView(), Qt::LeftButton);
                 ASSERT_TRUE(ScreenTest::choosePopoverRow("重命名「班级课表」"));
             },
             {"  "},
             {"无法重命名", "请填写课表名称"},
             [] { return TimetableStore::shared().currentBoard().displayTitle() == "班级课表"; }},
            {"新建课表",
             [](RefusedPromptTest& test) {
                 EditorCatalog::selectFeature("课程表");
                 QTest::mouseClick(test.pane()->titleView(), Qt::LeftButton);
                 ASSERT_TRUE(ScreenTest::choosePopoverRow("新建课表…"));
             },
             {" "},
             {"无法创建", "请填写课表名称"},
             [] { return TimetableStore::shared().listBoards().size() == 2; }},
            {"班干部 post",
             [](RefusedPromptTest& test) {
                 EditorCatalog::selectFeature("班级建设");
                 test.pressIn("sceneryAddCommittee");
                 ASSERT_TRUE(ScreenTest::choosePopoverRow("自定义…"));
             },
             {"  "},
             {"请填写职务名称", ""},
             [] { return SceneryStore::shared().listCommittee().isEmpty(); }},
            {"自定义列",
             [](RefusedPromptTest& test) {
                 EditorCatalog::selectFeature("学生管理");
                 test.pressBar("studentSheetButton");
                 ASSERT_TRUE(ScreenTest::choosePopoverRow("自定义列"));
                 test.pressBar("sheetColumnsAddButton");
             },
             {"一二三四五六七八九十一二三四五六七"},
             {"无法添加", "名称请控制在 16 个字以内"},
             [] { return CustomColumnSource::list().isEmpty(); }},
            {"值日分工",
             [rolesBefore](RefusedPromptTest& test) {
                 *rolesBefore = DutyStore::shared().listRoles().size();
                 EditorCatalog::selectFeature("值日安排");
                 test.pressBar("dutyManageButton");
                 ASSERT_TRUE(ScreenTest::choosePopoverRow("设置分工"));
                 test.pressBar("dutyAddRoleButton");
             },
             {" "},
             {"无法保存", "请填写分工名称"},
             [rolesBefore] { return DutyStore::shared().listRoles().size() == *rolesBefore; }},
            {"一键均分小组",
             [](RefusedPromptTest& test) {
                 EditorCatalog::selectFeature("值日安排");
                 test.pressBar("dutyManageButton");
                 ASSERT_TRUE(ScreenTest::choosePopoverRow("一键均分小组"));
             },
             {"1"},
             {"无法均分", "小组数量请在 2～12 之间"},
             [] { return DutyStore::shared().listGroups().isEmpty(); }},
            {"评语库 category",
             [](RefusedPromptTest& test) {
                 test.openCommentBank();
                 SheetDriver::choose("commentBankAddSheet", "新增分类");
             },
             {" "},
             {"无法新增", "请填写分类名称"},
             [] { return CommentBank::categories().size() == 10; }},
            {"保存为历史方案",
             [](RefusedPromptTest& test) {
                 // The classroom's size was asked for on an earlier visit.
                 UserDefaults::standard().setValue(
                     QString::fromLatin1(SeatingViewController::didPromptLayoutKey), true);
                 EditorCatalog::selectFeature("座位表");
                 test.pressIn("seatingHistoryButton");
                 test.pressBar("seatingHistorySaveButton");
             },
             {"  "},
             {"无法保存", "请填写方案名称"},
             [] { return SeatingStore::shared().listHistory().isEmpty(); }},
            {"作业 title",
             [](RefusedPromptTest& test) {
                 EditorCatalog::selectFeature("作业反馈");
                 test.pressBar("homeworkAddButton");
                 ASSERT_TRUE(ScreenTest::choosePopoverRow("语文"));
             },
             {" "},
             {"无法布置", "请填写作业内容，例如：练习册第 8 页"},
             [] { return HomeworkStore::shared().listAssignments().isEmpty(); }},
        };
    }
};

TEST_F(RefusedPromptTest, ARefusedValueKeepsThePromptOpenWithItsTextsAndTheKeysInItsField)
{
    for (const RefusedPrompt& refused : prompts()) {
        SCOPED_TRACE(refused.name.toStdString());
        // Given the prompt on its screen, with what the teacher typed
        refused.open(*this);
        QPointer<QDialog> prompt = ScreenTest::shownTextPrompt();
        ASSERT_TRUE(prompt);
        const QStringList fields{"textPromptField", "textPromptSecondField"};
        for (int index = 0; index < refused.typed.size(); ++index) {
            ASSERT_TRUE(ScreenTest::typeInto(prompt, fields.at(index), refused.typed.at(index)));
        }
        auto* keys = prompt->findChild<QLineEdit*>(fields.at(int(refused.typed.size()) - 1));
        ASSERT_EQ(QApplication::focusWidget(), keys);

        // When she presses Enter
        QTest::keyClick(keys, Qt::Key_Return);

        // Then the refusal shows over the prompt, which keeps her texts
        QMessageBox* refusal = UiTest::waitForMessageBox();
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->parentWidget(), prompt.data());
        EXPECT_EQ(answerAlert("知道了"), refused.refusal);
        ASSERT_TRUE(prompt);
        EXPECT_TRUE(prompt->isVisible());
        EXPECT_EQ(fieldsOf(prompt).mid(0, refused.typed.size()), refused.typed);
        // and once it is read, the window manager handing the prompt the
        // keyboard again, the keys are back in her field
        prompt->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));
        EXPECT_EQ(QApplication::focusWidget(), keys);
        EXPECT_TRUE(refused.nothingStored());

        prompt->reject();
        QApplication::processEvents();
        EditorCatalog::selectFeature("首页");
    }
}

} // namespace
