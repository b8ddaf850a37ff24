#include "EditorCatalog.h"
#include "points/PointStore.h"
#include "storage/AttendanceKindDef.h"
#include "storage/BehaviorRecord.h"
#include "todos/TodoKindManageViewController.h"
#include "todos/TodoKindStore.h"
#include "worklog/WorkLogKindStore.h"

#include "ui_kit/PopoverHost.h"

#include <QDialog>

namespace {

// The editors that are prompts over a list screen: a kind's name, a point
// rule, a behaviour note. A prompt keeps the window to itself, so the one way
// out that can drop it is quitting (the float ball's "退出" stays reachable);
// quitting asks about it like any editor.
class PromptLeaveGuardTest : public LeaveGuardFixture {
protected:
    struct PromptCase {
        QString name;
        // Opens the prompt over its list screen.
        std::function<void(PromptLeaveGuardTest&)> open;
        QStringList typed;
        std::function<bool()> stored;
        // What the prompt's own button refuses, and the alert that says why;
        // none where a refusal is tested elsewhere.
        QStringList refused = {};
        QStringList refusal = {};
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

    static QList<PromptCase> cases()
    {
        using EditorCatalog::pressIn;
        using EditorCatalog::selectFeature;
        auto bar = [](PromptLeaveGuardTest& test, const QString& button) {
            pressIn(test.pane()->navigationBar(), button);
        };
        return {
            {"to-do kind",
             [bar](PromptLeaveGuardTest& test) {
                 selectFeature("待办");
                 test.pane()->push(new TodoKindManageViewController);
                 bar(test, "todoKindAddButton");
             },
             {"课后辅导"},
             [] {
                 const QList<StoredKind> all = TodoKindStore::all();
                 return std::any_of(all.cbegin(), all.cend(), [](const StoredKind& k) { return k.title == "课后辅导"; });
             },
             {"备课"},
             {"名称重复", "已有同名分类。"}},
            {"work-log kind",
             [bar](PromptLeaveGuardTest& test) {
                 selectFeature("工作留痕");
                 bar(test, "workLogKindsButton");
                 bar(test, "workLogKindAddButton");
             },
             {"家长会"},
             [] {
                 const QList<StoredKind> all = WorkLogKindStore::all();
                 return std::any_of(all.cbegin(), all.cend(), [](const StoredKind& k) { return k.title == "家长会"; });
             },
             {"家访/约谈"},
             {"名称重复", "已有同名分类。"}},
            {"attendance kind",
             [bar](PromptLeaveGuardTest& test) {
                 selectFeature("考勤");
                 bar(test, "attendanceKindsButton");
                 bar(test, "attendanceKindAddButton");
             },
             {"值日缺席"},
             [] {
                 const QList<AttendanceKindDef> all = StudentStore::shared().listAttendanceKinds();
                 return std::any_of(all.cbegin(), all.cend(),
                                    [](const AttendanceKindDef& k) { return k.title == "值日缺席"; });
             },
             {"值日缺席迟到又早退"},
             {"无法保存", "名称请控制在 8 个字以内"}},
            {"point rule",
             [bar](PromptLeaveGuardTest& test) {
                 selectFeature("学生积分");
                 bar(test, "pointSettingsButton");
                 bar(test, "pointRuleAddButton");
             },
             {"小组合作", "2"},
             [] {
                 const QList<PointRule> all = PointStore::shared().listRules();
                 return std::any_of(all.cbegin(), all.cend(),
                                    [](const PointRule& r) { return r.title == "小组合作" && r.delta == 2; });
             },
             {"小组合作", "两分"},
             {"分值无效", "请输入整数。"}},
            {"timetable name, kept by the prompt's own button",
             [](PromptLeaveGuardTest& test) {
                 selectFeature("课程表");
                 QTest::mouseClick(test.pane()->titleView(), Qt::LeftButton);
                 ASSERT_TRUE(ScreenTest::choosePopoverRow("重命名「班级课表」"));
             },
             {"初二课表"},
             [] { return TimetableStore::shared().currentBoard().displayTitle() == "初二课表"; },
             {"  "},
             {"无法重命名", "请填写课表名称"}},
            {"behaviour note",
             [](PromptLeaveGuardTest& test) {
                 selectFeature("在校表现");
                 RowListView* students = PaintedList::find(test.top(), "behaviorList");
                 ASSERT_NE(students, nullptr);
                 // The first chip of the first student: 表扬
                 ASSERT_TRUE(PaintedList::clickPart(students, 0, 0));
             },
             {"课堂上主动发言"},
             [] {
                 const QString student = StudentStore::shared().list().value(0).localId;
                 const QList<BehaviorRecord> all = StudentStore::shared().listBehaviors(student, false);
                 return std::any_of(all.cbegin(), all.cend(),
                                    [](const BehaviorRecord& r) { return r.content == "课堂上主动发言"; });
             }},
        };
    }
};

TEST_F(PromptLeaveGuardTest, QuittingAsksAboutAPromptHoldingANewTextAndSavesIt)
{
    for (const PromptCase& editor : cases()) {
        SCOPED_TRACE(editor.name.toStdString());
        // Given the prompt, with what the teacher typed
        editor.open(*this);
        QPointer<QDialog> prompt = ScreenTest::shownTextPrompt();
        ASSERT_TRUE(prompt);
        const QStringList fields{"textPromptField", "textPromptSecondField"};
        for (int index = 0; index < editor.typed.size(); ++index) {
            ASSERT_TRUE(ScreenTest::typeInto(prompt, fields.at(index), editor.typed.at(index)));
        }

        // "取消" keeps the program, the prompt and its text
        leave(Way::Quit);
        EXPECT_EQ(answerAlert("取消"), unsavedAlert());
        ASSERT_TRUE(prompt);
        EXPECT_TRUE(prompt->isVisible());
        EXPECT_EQ(fieldsOf(prompt), editor.typed);
        EXPECT_TRUE(SQLiteDatabase::shared().isOpen());

        // "保存" stores the text as the prompt's own button would, closes it, and quits
        leave(Way::Quit);
        EXPECT_EQ(answerAlert("保存"), unsavedAlert());
        EXPECT_TRUE(UiTest::waitUntil([&] { return prompt.isNull() || !prompt->isVisible(); }));
        EXPECT_FALSE(SQLiteDatabase::shared().isOpen());
        comeBack();
        EXPECT_TRUE(editor.stored());
        EditorCatalog::selectFeature("首页");
    }
}

// A text the prompt's button refuses (a name too long or taken, a value that
// is no number, a blank name) stops the quit at "保存": the refusal shows and
// the program goes on, whether the screen saves the prompt its own way or
// the prompt's button reports the refusal over it.
TEST_F(PromptLeaveGuardTest, QuittingOverARefusedTextStopsAndSaysWhy)
{
    for (const PromptCase& editor : cases()) {
        if (editor.refused.isEmpty()) {
            continue;
        }
        SCOPED_TRACE(editor.name.toStdString());
        editor.open(*this);
        QPointer<QDialog> prompt = ScreenTest::shownTextPrompt();
        ASSERT_TRUE(prompt);
        const QStringList fields{"textPromptField", "textPromptSecondField"};
        for (int index = 0; index < editor.refused.size(); ++index) {
            ASSERT_TRUE(ScreenTest::typeInto(prompt, fields.at(index), editor.refused.at(index)));
        }

        leave(Way::Quit);
        EXPECT_EQ(answerAlert("保存"), unsavedAlert());
        EXPECT_EQ(answerAlert("知道了"), editor.refusal);
        EXPECT_TRUE(SQLiteDatabase::shared().isOpen());

        if (prompt && prompt->isVisible()) {
            prompt->reject();
        }
        QApplication::processEvents();
        EditorCatalog::selectFeature("首页");
    }
}

TEST_F(PromptLeaveGuardTest, APromptWithItsTextUntouchedQuitsWithoutAQuestion)
{
    const PromptCase editor = cases().first();
    editor.open(*this);
    ASSERT_NE(ScreenTest::shownTextPrompt(), nullptr);
    leave(Way::Quit);
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    EXPECT_FALSE(SQLiteDatabase::shared().isOpen());
}

// Either field of a two-field prompt holds unsaved work: a stored rule whose
// 分值 alone was changed in 修改规则 is asked about on quitting, and "保存"
// stores the new value under the same name.
TEST_F(PromptLeaveGuardTest, AChangeInThePromptsSecondFieldAloneIsAskedAboutAndSaved)
{
    // Given 修改规则 of the first stored rule, with only its 分值 typed anew
    EditorCatalog::selectFeature("学生积分");
    pressBar("pointSettingsButton");
    QWidget* row = top()->findChild<QWidget*>("pointRuleRow");
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    QPointer<QDialog> prompt = ScreenTest::shownTextPrompt();
    ASSERT_TRUE(prompt);
    const QStringList opened = fieldsOf(prompt);
    ASSERT_EQ(opened.size(), 2);
    const QString changedValue = QString::number(opened.at(1).toLongLong() + 5);
    ASSERT_TRUE(ScreenTest::typeInto(prompt, "textPromptSecondField", changedValue));

    // Quitting asks; "保存" stores the rule with its new value
    leave(Way::Quit);
    EXPECT_EQ(answerAlert("保存"), unsavedAlert());
    EXPECT_FALSE(SQLiteDatabase::shared().isOpen());
    comeBack();
    const QList<PointRule> rules = PointStore::shared().listRules();
    EXPECT_TRUE(std::any_of(rules.cbegin(), rules.cend(), [&](const PointRule& rule) {
        return rule.title == opened.at(0) && rule.delta == changedValue.toLongLong();
    }));
}

// 自定义分 over 学生积分: a value the board refuses when quitting asks to
// save it stops the quit, and the prompt stays with what was typed.
TEST_F(PromptLeaveGuardTest, ARefusedCustomScoreStopsTheQuitAndKeepsThePromptAsTyped)
{
    const struct {
        const char* value;
        QStringList refusal;
    } cases[] = {
        {"x", {"分值无效", "请输入整数，如 2 或 -1。"}},
        {"两分", {"分值无效", "请输入整数，如 2 或 -1。"}},
        {"0", {"无法记分", "分值不能为 0"}},
    };
    EditorCatalog::selectFeature("学生积分");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Given the prompt for 韩梅梅 with a reason and the value typed
        pressBar("pointCustomButton");
        ASSERT_TRUE(ScreenTest::choosePopoverRow("韩梅梅"));
        QPointer<QDialog> prompt = ScreenTest::shownTextPrompt();
        ASSERT_TRUE(prompt);
        const QStringList typed{"小组合作出色", QString::fromUtf8(c.value)};
        ASSERT_TRUE(ScreenTest::typeInto(prompt, "textPromptField", typed.at(0)));
        ASSERT_TRUE(ScreenTest::typeInto(prompt, "textPromptSecondField", typed.at(1)));

        // When the teacher quits and answers "保存"
        leave(Way::Quit);
        EXPECT_EQ(answerAlert("保存"), unsavedAlert());

        // Then the refusal shows, the program goes on and the prompt keeps its texts
        EXPECT_EQ(answerAlert("知道了"), c.refusal);
        EXPECT_TRUE(SQLiteDatabase::shared().isOpen());
        ASSERT_TRUE(prompt);
        EXPECT_TRUE(prompt->isVisible());
        EXPECT_EQ(fieldsOf(prompt), typed);
        EXPECT_TRUE(
            PointStore::shared().listEntries(StudentStore::shared().list().value(0).localId).isEmpty());
        prompt->reject();
        QApplication::processEvents();
    }
}

} // namespace

namespace {

// A new attendance kind is named, then coloured in a popover: leaving the
// colours by Escape goes back to the name as typed, still unsaved work.
TEST_F(PromptLeaveGuardTest, EscapeFromTheColoursOfANewAttendanceKindGoesBackToItsName)
{
    EditorCatalog::selectFeature("考勤");
    pressBar("attendanceKindsButton");
    pressBar("attendanceKindAddButton");
    QPointer<QDialog> prompt = ScreenTest::shownTextPrompt();
    ASSERT_TRUE(prompt);
    ASSERT_TRUE(ScreenTest::typeInto(prompt, "textPromptField", "值日缺席"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(UiTest::waitUntil([] { return PopoverHost::current() != nullptr; }));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    QPointer<QDialog> again;
    ASSERT_TRUE(
        UiTest::waitUntil([&] { return (again = ScreenTest::shownTextPrompt()) && again != prompt; }));
    EXPECT_EQ(fieldsOf(again), QStringList{"值日缺席"});
    leave(Way::Quit);
    EXPECT_EQ(answerAlert("取消"), unsavedAlert());
    EXPECT_TRUE(again && again->isVisible());
}

} // namespace
