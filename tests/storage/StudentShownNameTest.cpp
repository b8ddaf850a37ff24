#include "storage/StudentShownName.h"

#include "StudentStoreFixture.h"

// Given a class with two 刘洋 (one typed with a space), a unique 王芳, a 陈晨
// who has left it, and another class's 王芳,
// when each is named,
// then only a name two live students of this class bear carries the number.
class StudentShownNameTest : public StudentStoreFixture {};

TEST_F(StudentShownNameTest, OnlyANameSharedInTheClassCarriesTheNumber)
{
    const QString liuA = addStudent("刘洋", "2024004");
    const QString liuB = addStudent("刘 洋", "2024017");
    const QString wang = addStudent("王芳", "2024002");
    const QString chen = addStudent("陈晨", "2024009");
    const QString leftChen = addStudent("陈晨", "2024030");
    // Once synced, a student who leaves stays on file, marked as gone.
    setSyncStatus("students", leftChen, "synced");
    store().deleteStudent(leftChen);
    const QString other = addClass("1班");
    ClassStore::shared().switchTo(other);
    addStudent("王芳", "2023101");
    ClassStore::shared().switchTo(classId);

    const StudentShownName shown = StudentShownName::ofCurrentClass();
    const struct {
        QString localId, name, number, expected;
    } cases[] = {
        {liuA, "刘洋", "2024004", "刘洋（2024004）"},
        {liuB, "刘 洋", "2024017", "刘 洋（2024017）"},
        {wang, "王芳", "2024002", "王芳"},
        {chen, "陈晨", "2024009", "陈晨"},
        // One who left, named beside a present student of the same name.
        {leftChen, "陈晨", "2024030", "陈晨（2024030）"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown.of(c.localId, c.name, c.number), c.expected) << c.expected.toStdString();
    }
    EXPECT_EQ(shown.of(liuA), "刘洋（2024004）");
    EXPECT_EQ(shown.of(leftChen, "陈晨"), "陈晨");
    EXPECT_EQ(shown.numberMark(liuB), "2024017");
    EXPECT_EQ(shown.numberMark(wang), "");
    EXPECT_TRUE(shown.isShared("刘洋"));
    EXPECT_FALSE(shown.isShared("王芳"));
}

TEST(StudentShownNameWithNumberTest, AMissingNumberLeavesTheName)
{
    EXPECT_EQ(StudentShownName::withNumber("刘洋", " 2024004 "), "刘洋（2024004）");
    EXPECT_EQ(StudentShownName::withNumber("刘洋", ""), "刘洋");
}

// A prompt naming one student asks the current class; without a class to ask
// it names the student as given.
TEST_F(StudentShownNameTest, OneStudentOfTheCurrentClassOrTheNameAsGiven)
{
    const QString liu = addStudent("刘洋", "2024004");
    addStudent("刘洋", "2024017");
    EXPECT_EQ(StudentShownName::inCurrentClass(liu, "刘洋"), "刘洋（2024004）");
    EXPECT_EQ(StudentShownName::inCurrentClass("gone", "陈晨"), "陈晨");
    UserDefaults::standard().setValue(ClassStore::currentClassKey, QString());
    EXPECT_EQ(StudentShownName::inCurrentClass(liu, "刘洋"), "刘洋");
}
