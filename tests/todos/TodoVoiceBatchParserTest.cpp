/*
 * Checks how one spoken sentence is cut into several to-do drafts, each with its title, kind, due,
 * reminder, urgency and linked students. The text goes to the batch parser together with the
 * fixture's fixed time, Wednesday 11 March 2026 at 10:00, so every expected date follows from that
 * moment. Pieces are not independent: one without a day can borrow from a dated piece before it,
 * so their order matters.
 */
#include "TodoTestSupport.h"
#include "todos/TodoKindStore.h"
#include "todos/TodoVoiceBatchParser.h"

using TodoVoiceBatchParser::Draft;

class TodoVoiceBatchParserTest : public TodoTest {
protected:
    QList<Draft> parse(const QString& text) const { return TodoVoiceBatchParser::parse(text, Clock::now()); }

    static QStringList titlesOf(const QList<Draft>& drafts)
    {
        QStringList result;
        for (const Draft& draft : drafts) {
            result << draft.title;
        }
        return result;
    }
};

TEST_F(TodoVoiceBatchParserTest, PiecesWithoutADayTakeTheDayOfTheLastDatedPiece)
{
    // The second piece has an hour but no day. Read alone it would be today at 15:00, which is
    // still ahead; with the borrowed day it becomes 12 March at 15:00. The linking word 另外 is
    // dropped from the title, while the time words stay.
    const QList<Draft> two = parse("明天上午十点备课，另外下午三点值班");
    ASSERT_EQ(titlesOf(two), QStringList({"明天上午十点备课", "下午三点值班"}));
    EXPECT_EQ(two[0].kindRaw, "prepare");
    EXPECT_EQ(two[0].dueAt, at(2026, 3, 12, 10, 0));
    EXPECT_EQ(two[1].kindRaw, "duty");
    EXPECT_EQ(two[1].dueAt, at(2026, 3, 12, 15, 0));
    EXPECT_EQ(two[0].remind, TodoRemind::AtDue);
    EXPECT_EQ(two[1].remind, TodoRemind::AtDue);

    // A piece with neither day nor hour takes over the whole due, 10:00 included, and is reminded
    // like a dated one.
    const QList<Draft> borrowed = parse("明天上午十点备课，然后批改作业");
    ASSERT_EQ(titlesOf(borrowed), QStringList({"明天上午十点备课", "批改作业"}));
    EXPECT_EQ(borrowed[1].dueAt, at(2026, 3, 12, 10, 0));
    EXPECT_EQ(borrowed[1].remind, TodoRemind::AtDue);

    // Borrowing looks backwards only: the date in the second piece does not reach the first, which
    // stays without due or reminder.
    const QList<Draft> noAnchor = parse("批改作业，明天开会");
    ASSERT_EQ(noAnchor.size(), 2);
    EXPECT_FALSE(noAnchor[0].dueAt);
    EXPECT_EQ(noAnchor[0].remind, TodoRemind::None);

    const QList<Draft> ownDayWord = parse("明天上午十点备课，然后写周报");
    ASSERT_EQ(ownDayWord.size(), 2);
    EXPECT_FALSE(ownDayWord[1].dueAt) << "周 counts as a day word of its own";
}

TEST_F(TodoVoiceBatchParserTest, PassedPiecesCarryTheirMessageAndLeaveTheAnchorAlone)
{
    // The middle piece names a time that has passed, so it gets a message in place of a due but
    // still gets its kind. The third piece then borrows from the first, 12 March at 10:00.
    const QList<Draft> drafts = parse("明天上午十点备课，今天早上8点值班，批改作业");
    ASSERT_EQ(drafts.size(), 3);
    EXPECT_FALSE(drafts[1].dueAt);
    EXPECT_EQ(drafts[1].timeError,
              "现在已经过了今天08:00，没法设到这个时间。请说明天08:00，或换一个还没过的时段。");
    EXPECT_EQ(drafts[1].kindRaw, "duty");
    EXPECT_EQ(drafts[2].dueAt, at(2026, 3, 12, 10, 0));
}

TEST_F(TodoVoiceBatchParserTest, CutsAtSeparatorsNewClocksAndJoinedKinds)
{
    // A range such as 三点到五点 stays whole, while a second clock with its own task starts a new
    // piece. 和 cuts between two kinds of task but not between two names, and is dropped at the
    // start. Ordinals and polite openings are removed, and a piece with nothing else left gives no
    // draft.
    const QList<std::pair<QString, QStringList>> cases{
        {"三点到五点值班", {"三点到五点值班"}},
        {"三点备课四点值班", {"三点备课", "四点值班"}},
        {"三点开始早读四点开教研会", {"三点开始早读", "四点开教研会"}},
        {"批改作业和备课", {"批改作业", "备课"}},
        {"和家长谈话", {"家长谈话"}},
        {"张三和李四值班", {"张三和李四值班"}},
        {"第一条备课第二条开会", {"备课", "开会"}},
        {"还有5分钟", {"还有5分钟"}},
        {"请帮我记一下明天开会", {"明天开会"}},
        {"明天开会，！！，请帮我", {"明天开会"}},
        {"！？", {}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(titlesOf(parse(text)), expected) << text.toStdString();
    }
    // Twenty-one pieces go in and the first twenty are kept, so the last title is number 20 and
    // number 21 is dropped.
    QStringList many;
    for (int i = 1; i <= 21; ++i) {
        many << QStringLiteral("事情%1").arg(i);
    }
    const QList<Draft> capped = parse(many.join("，"));
    ASSERT_EQ(capped.size(), 20);
    EXPECT_EQ(capped.last().title, "事情20");
}

TEST_F(TodoVoiceBatchParserTest, KindsUrgencyAndStudents)
{
    // The custom kinds are appended to the built-in ones because the test needs both. 家校沟通
    // contains the names of c_a and c_b, and the longer one wins though it comes later. 家访记录
    // equals a custom name yet goes to the built-in visit kind. The one-character name 练 does not
    // claim 练字.
    TodoKindStore::save(TodoKindStore::builtIn()
                        + QList<TodoKindItem>{{"c_a", "家校", 1}, {"c_b", "家校沟通", 2}, {"c_c", "家访记录", 3},
                                              {"c_d", "练", 4}});
    const QList<std::pair<QString, QString>> kinds{
        {"家校沟通", "c_b"}, {"家访记录", "visit"}, {"练字", "other"}, {"写材料", "other"}};
    for (const auto& [text, kind] : kinds) {
        const QList<Draft> drafts = parse(text);
        ASSERT_EQ(drafts.size(), 1) << text.toStdString();
        EXPECT_EQ(drafts[0].kindRaw, kind) << text.toStdString();
    }
    const Draft urgent = parse("紧急通知家长").first();
    EXPECT_EQ(urgent.title, "紧急通知家长");
    EXPECT_TRUE(urgent.isUrgent);
    EXPECT_EQ(urgent.kindRaw, "notifyParent");

    // A spoken 学号 beside a shared name links that student.
    addStudent("刘洋", "2024004");
    // The namesake added first has the lower number and would be the choice for the bare name, so
    // its id is not needed here. The 10:55 earlier in the sentence must not be mistaken for the
    // student's number.
    const QString second = addStudent("刘洋", "2024017");
    for (const QString& named : {QStringLiteral("刘洋（2024017）"), QStringLiteral("刘洋 2024017")}) {
        const QList<Draft> drafts = parse("今天上午10:55紧急通知家长" + named);
        ASSERT_EQ(drafts.size(), 1) << named;
        EXPECT_EQ(drafts[0].studentIds, QStringList{second}) << named;
    }
}
