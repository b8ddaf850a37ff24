/*
 * Checks what the store reads back for the current class: the roster with each primary guardian,
 * keyword search, lookup by number, birthdays, and the sort settings kept per class. The current
 * class comes from a user default, so clearing that key makes the queries throw, and switching
 * class changes which settings apply. Direct SQL brings about states such as a guardian marked as
 * deleted.
 */
#include "StudentStoreFixture.h"
#include "platform/UserDefaults.h"
#include "storage/ClassStoreError.h"
#include "storage/StudentListItem.h"
#include "storage/StudentRosterSort.h"
#include "storage/Subject.h"

namespace {

QStringList names(const QList<StudentListItem>& items)
{
    QStringList result;
    for (const StudentListItem& item : items) {
        result.append(item.name);
    }
    return result;
}

} // namespace

class StudentStoreRosterTest : public StudentStoreFixture {};

TEST_F(StudentStoreRosterTest, ListsInNumericOrderWithThePrimaryGuardian)
{
    // Number 10 is saved first, so neither insertion order nor plain text order can pass for
    // numeric order.
    addStudent("十号", "10");
    StudentAggregate two = newStudent("二号", "2");
    // The first guardian in the list is the primary one, whose name and relation the roster shows.
    two.guardians = {guardian(two, "二号父", "13800138000"), guardian(two, "二号母", "13900139000")};
    store().save(two);
    addStudent("一号", "1");

    const QList<StudentListItem> roster = store().list();
    EXPECT_EQ(names(roster), QStringList({"一号", "二号", "十号"}));
    EXPECT_EQ(roster[1].guardianName, "二号父");
    EXPECT_EQ(roster[1].guardianRelation, GuardianRelation::father());
    EXPECT_FALSE(roster[0].guardianName);
    EXPECT_EQ(store().studentCount(), 3);

    // Guardians sharing the lowest order still list the student once.
    db().execute("UPDATE student_guardians SET sort_order = 0");
    EXPECT_EQ(store().list().size(), 3);

    // With the first guardian marked deleted the second becomes primary.
    db().execute("UPDATE student_guardians SET deleted_at = 1 WHERE name = '二号父'");
    EXPECT_EQ(store().list()[1].guardianName, "二号母");
}

TEST_F(StudentStoreRosterTest, KeywordSearch)
{
    addStudent("百分之百%", "1");
    addStudent("下划_线", "2");
    addStudent("王五", "3");
    StudentAggregate withGuardian = newStudent("赵六", "4");
    withGuardian.guardians = {guardian(withGuardian, "赵父", "13800138000"),
                              guardian(withGuardian, "赵母", "13955550000")};
    store().save(withGuardian);

    // In an SQL LIKE pattern % matches any run of characters and _ any single one, so unescaped
    // they would list all four students. The keyword is trimmed as well: " 王 " finds 王五, and a
    // blank keyword filters nothing.
    const std::vector<std::pair<QString, QStringList>> cases{
        {"  ", {"百分之百%", "下划_线", "王五", "赵六"}},
        {"%", {"百分之百%"}},
        {"_", {"下划_线"}},
        {" 王 ", {"王五"}},
        {"5555", {"赵六"}}, // a secondary guardian's phone
        {"赵母", {"赵六"}},
    };
    for (const auto& [keyword, expected] : cases) {
        EXPECT_EQ(names(store().list(keyword)), expected) << keyword.toStdString();
    }

    // 赵六 was found only through this guardian's phone, so marking the guardian as deleted takes
    // the student out of the result.
    db().execute("UPDATE student_guardians SET deleted_at = 1 WHERE name = '赵母'");
    EXPECT_TRUE(store().list("5555").isEmpty());
}

TEST_F(StudentStoreRosterTest, LookUpByCleanedNumber)
{
    const QString id = addStudent("张三", "2024001");
    // Spaces, a zero-width space and a leading asterisk are dropped, and the text is cut at a full
    // stop, including the full-width U+FF0E. Each form comes down to 2024001.
    for (const QString& typed : {QStringLiteral(" 2024001.0 "), QStringLiteral("2024\u200B001"),
                                 QStringLiteral("*2024001"), QStringLiteral("2024001\uFF0E5")}) {
        EXPECT_EQ(store().localId(typed), id) << typed.toStdString();
    }
    // Nothing is left in front of the stop, so no student is named.
    EXPECT_FALSE(store().localId(".5"));
    EXPECT_FALSE(store().localId("2024002"));
}

TEST_F(StudentStoreRosterTest, BirthdaysOfLiveStudentsInByteOrderOfNames)
{
    // The name doubles as the student number, which keeps the numbers distinct. The third student
    // has an empty birthday and must be left out of the list.
    for (const auto& [name, birthday] :
         std::vector<std::pair<QString, QString>>{{"张", "2010-01-02"}, {"安", "2011-03-04"}, {"无", ""}}) {
        StudentAggregate student = newStudent(name, name);
        student.profile.birthday = birthday;
        store().save(student);
    }
    const QList<StudentBirthday> birthdays = store().listBirthdays();
    ASSERT_EQ(birthdays.size(), 2);
    // Byte order of UTF-8: 安 (E5 AE 89) before 张 (E5 BC A0).
    EXPECT_EQ(birthdays[0].name, "安");
    // The earlier date comes second, so the list goes by name and not by birthday.
    EXPECT_EQ(birthdays[1].birthday, "2010-01-02");
}

TEST_F(StudentStoreRosterTest, NoCurrentClassFailsEveryQuery)
{
    UserDefaults::standard().setValue(ClassStore::currentClassKey, QString());
    EXPECT_THROW(store().studentCount(), ClassStoreError);
    EXPECT_THROW(store().list(), ClassStoreError);
    EXPECT_THROW(store().listBirthdays(), ClassStoreError);
    // Even an empty number throws instead of giving no student, so the missing class is noticed
    // before the number is judged.
    EXPECT_THROW(store().localId(""), ClassStoreError);
}

TEST_F(StudentStoreRosterTest, SortSettingsArePerClass)
{
    EXPECT_EQ(StudentRosterSort::current(), StudentRosterSort(StudentRosterSort::Case::StudentNo));
    EXPECT_EQ(StudentRosterSort::currentSubject(), Subject::chinese());
    StudentRosterSort::setCurrent(StudentRosterSort::Case::Points);
    EXPECT_EQ(UserDefaults::standard().string("kivora.student.rosterSort." + classId), "points");
    // Writing the setting directly puts spaces around the code, which reading must trim;
    // setCurrentSubject stores the bare code.
    UserDefaults::standard().setValue("kivora.student.rosterSortSubject." + classId, " math ");
    EXPECT_EQ(StudentRosterSort::currentSubject(), Subject::math());
    StudentRosterSort::setCurrentSubject(Subject::english());
    EXPECT_EQ(UserDefaults::standard().string("kivora.student.rosterSortSubject." + classId), "english");

    // A new class starts from the defaults, whatever was chosen for the first one.
    ClassStore::shared().switchTo(addClass("二班"));
    EXPECT_EQ(StudentRosterSort::current(), StudentRosterSort(StudentRosterSort::Case::StudentNo));
    EXPECT_EQ(StudentRosterSort::currentSubject(), Subject::chinese());
    // A stored text that is no sort's code falls back to ordering by student number instead of
    // failing.
    UserDefaults::standard().setValue(StudentRosterSort::key("rosterSort"), "unknown");
    EXPECT_EQ(StudentRosterSort::current(), StudentRosterSort(StudentRosterSort::Case::StudentNo));
}
