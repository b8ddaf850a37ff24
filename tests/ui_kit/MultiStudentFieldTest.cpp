#include "FormTestSupport.h"
#include "storage/LinkedStudentIds.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentListItem.h"
#include "ui_kit/LabeledMultiStudentField.h"

class MultiStudentFieldTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        tenId = addStudent("张三", "10");
        twoId = addStudent("李四", "2");
        twoAId = addStudent("王五", "2a");
        field = place(new LabeledMultiStudentField("关联学生（选填）", "不关联学生"));
        field->onChange = [this] { ++changes; };
    }

    PopoverHost* openPicker()
    {
        PopoverHost* host = open(field->desktopBox());
        EXPECT_NE(host, nullptr);
        return host;
    }
    static QListWidget* pickerList(PopoverHost* host)
    {
        return host->findChild<QListWidget*>("multiStudentList");
    }
    QString summary() const { return field->desktopBox()->shownText(); }

    QString tenId, twoId, twoAId;
    LabeledMultiStudentField* field = nullptr;
    int changes = 0;
};

TEST_F(MultiStudentFieldTest, PickerListsByNumberAndReportsChosenStudentsInListOrder)
{
    field->bindRoster({});
    EXPECT_TRUE(field->desktopBox()->showsPlaceholder());
    EXPECT_EQ(summary(), "不关联学生");

    PopoverHost* host = openPicker();
    EXPECT_EQ(host->size(), QSize(320, 420));
    QListWidget* list = pickerList(host);
    EXPECT_EQ(rowTexts(list), (QStringList{"不关联学生", "李四（2）", "王五（2a）", "张三（10）"}));

    clickRow(list, 3);
    clickRow(list, 1);
    clickBarButton(host, "multiStudentDoneButton");
    EXPECT_EQ(field->selectedIds(), (QStringList{twoId, tenId}));
    EXPECT_EQ(summary(), "李四、张三");
    EXPECT_EQ(changes, 1);

    // The first row clears the choice.
    host = openPicker();
    clickRow(pickerList(host), 0);
    clickBarButton(host, "multiStudentDoneButton");
    EXPECT_TRUE(field->selectedIds().isEmpty());
    EXPECT_TRUE(field->desktopBox()->showsPlaceholder());
    EXPECT_EQ(changes, 2);
}

TEST_F(MultiStudentFieldTest, BindingDropsUnknownIdsKeepsOrderAndDoesNotReport)
{
    field->bindRoster({tenId, "gone", twoId, tenId});
    EXPECT_EQ(field->selectedIds(), (QStringList{tenId, twoId, tenId}));
    EXPECT_EQ(summary(), "张三、李四、张三");
    EXPECT_EQ(changes, 0);

    // The picker reports each chosen student once, in list order.
    PopoverHost* host = openPicker();
    clickBarButton(host, "multiStudentDoneButton");
    EXPECT_EQ(field->selectedIds(), (QStringList{twoId, tenId}));
}

// Given two 刘洋, the summary says which of them is linked.
TEST_F(MultiStudentFieldTest, TheSummaryTellsTwoStudentsOfOneNameApart)
{
    addStudent("刘洋", "2024004");
    const QString liu = addStudent("刘洋", "2024017");
    field->bindRoster({liu, tenId});
    EXPECT_EQ(summary(), "刘洋（2024017）、张三");
}

TEST_F(MultiStudentFieldTest, CancelLeavesChoiceAndSummaryAlone)
{
    field->bindRoster({twoAId});
    PopoverHost* host = openPicker();
    QListWidget* list = pickerList(host);
    clickRow(list, 0);
    clickRow(list, 3);
    clickBarButton(host, "multiStudentCancelButton");
    EXPECT_EQ(field->selectedIds(), QStringList{twoAId});
    EXPECT_EQ(summary(), "王五");
    EXPECT_EQ(changes, 0);
}

TEST_F(MultiStudentFieldTest, UnreadableRosterKeepsTheStoredIdsForSaving)
{
    // Given a stored link list and a roster that cannot be read
    const std::optional<QString> stored = LinkedStudentIds::encode({tenId, twoId});
    SQLiteDatabase::shared().execute(QStringLiteral("ALTER TABLE students RENAME TO students_away"));

    // When the form binds the field and saves without touching it
    field->bindRoster(LinkedStudentIds::parse(stored));

    // Then the links go back unchanged, and the box does not claim there are none
    EXPECT_EQ(LinkedStudentIds::encode(field->selectedIds()), stored);
    EXPECT_FALSE(field->desktopBox()->showsPlaceholder());
    EXPECT_EQ(changes, 0);

    // And opening the picker explains instead of offering an empty list
    QTest::mouseClick(field->desktopBox(), Qt::LeftButton);
    EXPECT_EQ(takeAlert().first, "无法加载");
    EXPECT_EQ(PopoverHost::current(), nullptr);
    EXPECT_EQ(field->selectedIds(), (QStringList{tenId, twoId}));

    // And once the roster is back the picker opens on the real names
    SQLiteDatabase::shared().execute(QStringLiteral("ALTER TABLE students_away RENAME TO students"));
    PopoverHost* host = openPicker();
    EXPECT_EQ(rowTexts(pickerList(host)).size(), 4);
    EXPECT_EQ(summary(), "张三、李四");
}

TEST_F(MultiStudentFieldTest, BoundStudentsAreOrderedByNumberThenNameAndMayLackANumber)
{
    auto item = [](const QString& id, const QString& name, const QString& number) {
        StudentListItem student;
        student.localId = id;
        student.name = name;
        student.studentNo = number;
        return student;
    };
    field->bind({item("a", "乙", "10"), item("b", "甲", "10"), item("c", "丙", "2"), item("d", "丁", "")},
                {"d", "x"});
    EXPECT_EQ(field->selectedIds(), QStringList{"d"});
    EXPECT_EQ(summary(), "丁");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(rowTexts(pickerList(openPicker())),
              (QStringList{"不关联学生", "丁", "丙（2）", "甲（10）", "乙（10）"}));
}

TEST_F(MultiStudentFieldTest, TheKeysChooseStudentsAndEnterFinishesTheChoice)
{
    // Given the field reached with Tab and opened with Space
    field->bindRoster({});
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    field->desktopBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field->desktopBox(), Qt::Key_Space);
    QPointer<PopoverHost> host = PopoverHost::current();
    ASSERT_FALSE(host.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host));

    // When the arrow keys go to 李四 and 张三 and Space checks each, then Enter
    QListWidget* list = pickerList(host);
    ASSERT_EQ(QApplication::focusWidget(), list) << "the list has the keys as it opens";
    for (const int downs : {1, 2}) {
        for (int press = 0; press < downs; ++press) {
            QTest::keyClick(list, Qt::Key_Down);
        }
        QTest::keyClick(list, Qt::Key_Space);
    }
    QTest::keyClick(list, Qt::Key_Return);

    // Then the popover closed with both chosen, the keys back on the field
    EXPECT_TRUE(UiTest::waitUntil([&] { return host.isNull() || !host->isVisible(); }));
    EXPECT_EQ(field->selectedIds(), (QStringList{twoId, tenId}));
    EXPECT_EQ(changes, 1);
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    EXPECT_EQ(QApplication::focusWidget(), field->desktopBox());

    // And so they are after Escape
    QTest::keyClick(field->desktopBox(), Qt::Key_Space);
    host = PopoverHost::current();
    ASSERT_FALSE(host.isNull());
    QTest::keyClick(pickerList(host), Qt::Key_Escape);
    EXPECT_TRUE(UiTest::waitUntil([&] { return host.isNull() || !host->isVisible(); }));
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    EXPECT_EQ(QApplication::focusWidget(), field->desktopBox());
}
