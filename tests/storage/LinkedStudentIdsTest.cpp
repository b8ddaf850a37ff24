/*
 * Checks lists of student ids kept as one comma-separated string: splitting and joining them,
 * resolving them to names or numbers, and counting distinct ids over several lists.
 */
#include "storage/LinkedStudentIds.h"
#include "storage/StudentListItem.h"
#include "KivoraTest.h"

#include <gtest/gtest.h>

TEST(LinkedStudentIdsTest, ParseAndEncode)
{
    EXPECT_TRUE(LinkedStudentIds::parse(std::nullopt).isEmpty());
    EXPECT_TRUE(LinkedStudentIds::parse(QString()).isEmpty());
    EXPECT_TRUE(LinkedStudentIds::parse(" \n ").isEmpty());
    // Blank parts are dropped, but order and repeats stay.
    EXPECT_EQ(LinkedStudentIds::parse("a, ,b,,a"), QStringList({"a", "b", "a"}));
    // The full-width comma does not separate, so this is a single id.
    EXPECT_EQ(LinkedStudentIds::parse("a，b"), QStringList({"a，b"}));

    EXPECT_EQ(LinkedStudentIds::encode({}), std::nullopt);
    EXPECT_EQ(LinkedStudentIds::encode({" ", ""}), std::nullopt);
    EXPECT_EQ(LinkedStudentIds::encode({" b ", "a", "", "b"}), "b,a,b");
}

TEST(LinkedStudentIdsTest, NamesAndNumbersOfKnownStudents)
{
    const QHash<QString, QString> names{{"a", "张三"}, {"b", ""}, {"c", "李四"}};
    // Output follows the id list, not the hash; the unknown x and the nameless b are skipped.
    EXPECT_EQ(LinkedStudentIds::names("c,x,a,b", names), "李四、张三");
    EXPECT_EQ(LinkedStudentIds::names("x,y", names), std::nullopt);
    EXPECT_EQ(LinkedStudentIds::names("b", names), std::nullopt);
    EXPECT_EQ(LinkedStudentIds::names(std::nullopt, names), std::nullopt);

    StudentListItem first;
    first.studentNo = "007";
    StudentListItem second;
    second.studentNo = "12";
    const QHash<QString, StudentListItem> students{{"a", first}, {"b", second}};
    EXPECT_EQ(LinkedStudentIds::nos("b,a", students), "12、007");
    // Unlike names, which returns no value, nos returns an empty string when nothing matches.
    EXPECT_EQ(LinkedStudentIds::nos("x,y", students), "");
}

TEST(LinkedStudentIdsTest, UniqueCountPoolsAllLists)
{
    // The b in both lists counts once, giving a, b and c.
    EXPECT_EQ(LinkedStudentIds::uniqueCount({"a,b", "b,c", std::nullopt}), 3);
    EXPECT_EQ(LinkedStudentIds::uniqueCount({" ", std::nullopt}), 0);
    // Ids are compared case-sensitively.
    EXPECT_EQ(LinkedStudentIds::uniqueCount({"A,a"}), 2);
}
