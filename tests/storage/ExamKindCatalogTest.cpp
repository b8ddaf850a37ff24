/*
 * Checks how exam kinds are titled, matched by name and added by a class. Built-in kinds work
 * without a class, while own kinds are stored in the database and need a current one. Adding a
 * kind goes through the student store, and the catalogue must then find it by title. One test
 * applies the same name cleaning to relations, comment kinds and subjects.
 */
#include "storage/ExamKindCatalog.h"

#include "CatalogTestSupport.h"
#include "storage/CommentKind.h"
#include "storage/GuardianRelationCatalog.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"

#include <gtest/gtest.h>

class ExamKindCatalogTest : public CatalogTest {};

TEST_F(ExamKindCatalogTest, KindValueAndBuiltInTitles)
{
    EXPECT_EQ(ExamKind(" "), ExamKind::unit());
    EXPECT_EQ(ExamKind("final"), ExamKind::finalExam());
    EXPECT_EQ(ExamKind::fromJson(ExamKind::midterm().toJson()), ExamKind::midterm());
    EXPECT_EQ(ExamKind::builtins().size(), 6);

    const struct {
        const char* code;
        const char* title;
    } cases[] = {
        {"quiz", "随堂测验"}, {"final", "期末"},        {"homework", "作业"},
        {"", "单元测验"},     {"k:unknown", "自定义类型"}, {"周练", "周练"},
    };
    // An empty code reads as the unit test, an unknown code with the k: prefix gets a general
    // title, and other unknown text is its own title.
    for (const auto& c : cases) {
        EXPECT_EQ(ExamKindCatalog::title(QString::fromUtf8(c.code)), QString::fromUtf8(c.title)) << c.code;
    }
}

TEST_F(ExamKindCatalogTest, MatchesTitlesNeverCodes)
{
    EXPECT_EQ(ExamKindCatalog::match(" 期末\n"), ExamKind::finalExam());
    EXPECT_EQ(ExamKindCatalog::match("月考"), ExamKind::monthly());
    // A code given as a name is not recognised and ends, like empty text, in the unit test kind.
    EXPECT_EQ(ExamKindCatalog::match("final"), ExamKind::unit());
    EXPECT_EQ(ExamKindCatalog::match("midterm"), ExamKind::unit());
    EXPECT_EQ(ExamKindCatalog::match(""), ExamKind::unit());
}

TEST_F(ExamKindCatalogTest, OwnKindsAreStoredOnceAndMatched)
{
    createClass();
    const ExamKind weekly = StudentStore::shared().addCustomExamKind(" 周练 ");
    EXPECT_TRUE(weekly.rawValue().startsWith("k:"));
    // The two characters of the prefix plus 36 more.
    EXPECT_EQ(weekly.rawValue().size(), 38);
    EXPECT_EQ(StudentStore::shared().addCustomExamKind("周练"), weekly);
    EXPECT_EQ(StudentStore::shared().addCustomExamKind("期中"), ExamKind::midterm());
    EXPECT_EQ(rowCount("grade_custom_exam_kinds"), 1);

    EXPECT_EQ(ExamKindCatalog::title(weekly.rawValue()), "周练");
    EXPECT_EQ(ExamKindCatalog::match("周练"), weekly);
    EXPECT_EQ(ExamKindCatalog::customKinds(), QList<ExamKind>{weekly});
    // Three additions led to one row and one post: the repeated name returned the stored kind, and
    // 期中 returned the built-in one.
    EXPECT_EQ(notificationCount(), 1);
}

// A kind, relation, comment kind or subject named with characters that show
// nothing (pasted from a web page or a chat) is the one it names, as its
// store would keep the name.
TEST_F(ExamKindCatalogTest, LookupsByNameCleanTheTextAsTheStoresDo)
{
    const QString zw = QString::fromUtf16(u"\u200B");
    const QString filler = QString::fromUtf16(u"\u3164");
    const QString deprecated = QString::fromUtf16(u"\u206A");
    const QString selector = QString::fromUtf16(u"\uFE0F");
    for (const QString& mark : {zw, QString::fromUtf16(u"\u200E"), filler, deprecated, selector}) {
        EXPECT_EQ(ExamKindCatalog::match("期" + mark + "中"), ExamKind::midterm());
        EXPECT_EQ(ExamKindCatalog::match(mark + "月考 "), ExamKind::monthly());
        EXPECT_EQ(GuardianRelationCatalog::match("母" + mark + "亲").rawValue(), "mother");
        EXPECT_EQ(matchCommentKind("进" + mark + "步寄语"), CommentKind::Progress);
        EXPECT_EQ(SubjectCatalog::match("数" + mark + "学"), Subject::math());
    }
    // The lookups above ran without a class; only adding an own kind requires one.
    createClass();
    const ExamKind weekly = StudentStore::shared().addCustomExamKind("周练");
    EXPECT_EQ(ExamKindCatalog::match("周" + deprecated + "练"), weekly);
    EXPECT_EQ(StudentStore::shared().addCustomExamKind("周" + zw + "练"), weekly);
    // A name kept before the store cleaned such a mark away still names its kind.
    SQLiteDatabase::shared().execute(QStringLiteral("UPDATE grade_custom_exam_kinds SET name = ?"),
                                     {SQLiteValue::exactText("周" + deprecated + "练")});
    EXPECT_EQ(ExamKindCatalog::match("周练"), weekly);
}

// Fixes the order of the checks: the name's validity, then a built-in title, then the class. No
// class is created here, so 期末 succeeds because nothing has to be stored, while 周练 fails. The name
// of 21 characters is one over the limit.
TEST_F(ExamKindCatalogTest, AddingValidatesBeforeTheClassCheck)
{
    expectInvalid([] { StudentStore::shared().addCustomExamKind(""); }, "请填写类型名称");
    expectInvalid([] { StudentStore::shared().addCustomExamKind(QString(21, QChar(u'考'))); },
                  "类型名称请控制在 20 字以内");
    EXPECT_EQ(StudentStore::shared().addCustomExamKind("期末"), ExamKind::finalExam());
    expectNoClass([] { StudentStore::shared().addCustomExamKind("周练"); });
    expectNoClass([] { StudentStore::shared().listCustomExamKinds(); });
    EXPECT_EQ(notificationCount(), 0);
}
