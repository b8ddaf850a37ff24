/*
 * Pins the rules behind comments that need no window: how free text is matched to a kind, how a
 * student's figures become tags and a summary line, and what the built-in sentence bank contains.
 * The cases are tables of input and expected output, run in loops that print the failing row. Tag
 * sets go through codes() first, so they can be compared as plain strings. The two bank tests
 * complement each other: one checks rules and totals over the flat list, the other the order, tags
 * and chosen texts of the same sentences in their groups.
 */
#include "KivoraTest.h"
#include "comments/CommentBank.h"
#include "comments/CommentProfile.h"
#include "storage/CommentKind.h"
#include "storage/StudentCommentProfile.h"
#include "storage/TextCleanup.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace {

QString codes(const CommentTagSet& tags)
{
    QStringList list;
    for (const CommentTag tag : tags) {
        list << storedCode(tag);
    }
    // Sorting makes the result independent of the set's own order, so expected strings must list
    // their codes alphabetically. An empty set gives an empty string.
    std::sort(list.begin(), list.end());
    return list.join(QLatin1Char(','));
}

} // namespace

TEST(CommentKindTest, MatchReadsTitlesCodesThenTheFirstKeyword)
{
    // Surrounding white space is ignored, and empty or unknown text falls back to TermEnd. "期中与期末"
    // gives TermEnd although 期中 stands first, so the position in the text does not decide.
    // "Progress" falls back as well, because codes are matched with their case.
    const std::pair<QString, CommentKind> cases[] = {
        {"期中评语", CommentKind::Midterm},     {" progress\n", CommentKind::Progress},
        {"期中与期末", CommentKind::TermEnd},   {"", CommentKind::TermEnd},
        {"学年品德表现", CommentKind::Conduct}, {"需关注", CommentKind::Notice},
        {"有待改进", CommentKind::Notice},      {"Progress", CommentKind::TermEnd},
        {"notice", CommentKind::Notice},        {"随便写写", CommentKind::TermEnd},
    };
    for (const auto& [text, kind] : cases) {
        EXPECT_EQ(matchCommentKind(text), kind) << text.toStdString();
    }
    // Reading a stored code is strict: a title or a code in capitals gives no value, where the
    // matcher above would settle on a kind.
    EXPECT_FALSE(fromStoredCode<CommentKind>("期末评语"));
    EXPECT_FALSE(fromStoredCode<CommentKind>("TERM_END"));
}

TEST(CommentProfileTest, TagsAndSummaryFollowTheBandsAndCounts)
{
    // The table below fills the fields by position, so the six counts must stay in the order
    // exams, praise, discipline, homework, progress, attendance.
    struct Case {
        std::optional<double> average;
        std::optional<double> delta;
        int exams, praise, discipline, homework, progress, attendance;
        QString tags;
        QString line;
    };
    // The rows sit on the edges of the bands. Averages of 90, 80 and 60 open their bands and 59.99
    // is not rounded up; a change of 3 either way is stable while 3.01 is a trend; one attendance
    // problem is still good and two are an issue. A change of 0 prints as ↑0. The progress count
    // adds a tag but has no place in the line.
    const Case cases[] = {
        {{},
         {},
         0,
         0,
         0,
         0,
         0,
         0,
         "academicUnknown,attendanceGood",
         "暂无成绩  ·  表扬 0  ·  纪律 0  ·  作业问题 0  ·  近期出勤异常 0"},
        {90, 3, 2, 0, 0, 0, 0, 1, "academicExcellent,attendanceGood,homeworkGood,trendStable",
         "百分制均分 90（优秀）  ·  较上次 ↑3  ·  表扬 0  ·  纪律 0  ·  作业问题 0  ·  近期出勤异常 1"},
        {80, -3, 2, 0, 0, 0, 0, 2, "academicGood,attendanceIssue,homeworkGood,trendStable",
         "百分制均分 80（良好）  ·  较上次 ↓3  ·  表扬 0  ·  纪律 0  ·  作业问题 0  ·  近期出勤异常 2"},
        {60, 3.01, 2, 0, 0, 1, 0, 0, "academicAverage,attendanceGood,homeworkNeed,trendUp",
         "百分制均分 60（及格）  ·  较上次 ↑3.01  ·  表扬 0  ·  纪律 0  ·  作业问题 1  ·  近期出勤异常 0"},
        {59.99, 0, 2, 0, 0, 0, 0, 0, "academicWeak,attendanceGood,homeworkGood,trendStable",
         "百分制均分 59.99（待及格）  ·  较上次 ↑0  ·  表扬 0  ·  纪律 0  ·  作业问题 0  ·  近期出勤异常 0"},
        {85.5, -3.01, 2, 0, 0, 0, 0, 0, "academicGood,attendanceGood,homeworkGood,trendDown",
         "百分制均分 85.5（良好）  ·  较上次 ↓3.01  ·  表扬 0  ·  纪律 0  ·  作业问题 0  ·  近期出勤异常 0"},
        // Praise alone also speaks for the homework; both kinds of note make a mixed record.
        {{},
         {},
         0,
         2,
         1,
         0,
         1,
         0,
         "academicUnknown,attendanceGood,behaviorProgress,discipline,homeworkGood,mixedBehavior,praise",
         "暂无成绩  ·  表扬 2  ·  纪律 1  ·  作业问题 0  ·  近期出勤异常 0"},
        {{},
         {},
         0,
         0,
         3,
         0,
         0,
         0,
         "academicUnknown,attendanceGood,discipline",
         "暂无成绩  ·  表扬 0  ·  纪律 3  ·  作业问题 0  ·  近期出勤异常 0"},
    };
    for (const Case& c : cases) {
        // A fresh profile for each row, so no figure carries over from the one before.
        StudentCommentProfile profile;
        profile.average = c.average;
        profile.trendDelta = c.delta;
        profile.examCount = c.exams;
        profile.praiseCount = c.praise;
        profile.disciplineCount = c.discipline;
        profile.homeworkIssueCount = c.homework;
        profile.progressCount = c.progress;
        profile.attendanceIssues = c.attendance;
        EXPECT_EQ(codes(CommentProfile::tags(profile)), c.tags) << c.line.toStdString();
        EXPECT_EQ(CommentProfile::summaryLine(profile), c.line);
    }
}

TEST(CommentBankTest, EveryBuiltInKeepsTheRegisterAndThePlaceholders)
{
    const QList<CommentSnippet>& all = CommentBank::builtIns();
    ASSERT_EQ(all.size(), 85);
    QSet<QString> keys;
    int withName = 0;
    int withTa = 0;
    int withBoth = 0;
    int cheering = 0;
    for (const CommentSnippet& snippet : all) {
        const std::string shown = snippet.text.toStdString();
        keys.insert(snippet.localId);
        EXPECT_TRUE(snippet.isBuiltin);
        // The id is built from the category and the full text, so rewording a sentence also
        // changes its id. Two equal sentences in one category would share an id and bring the key
        // count below 85.
        EXPECT_EQ(snippet.localId, "b:" + snippet.categoryId + "|" + snippet.text);
        // Measured on the raw text, with the placeholders not yet replaced.
        const int length = TextCleanup::characterCount(snippet.text);
        EXPECT_TRUE(length >= 21 && length <= 50) << shown << " has " << length;
        EXPECT_FALSE(snippet.text.contains("{ta的}")) << shown;
        const bool name = snippet.text.contains("{name}");
        const bool ta = snippet.text.contains("{ta}");
        withName += name;
        withTa += ta;
        // Sentences with both placeholders are counted in all three totals: 58 + 30 - 12 = 76 use
        // at least one, which leaves 9 of the 85 with neither.
        withBoth += name && ta;
        if (snippet.categoryId == "opening") {
            EXPECT_TRUE(name) << shown;
        }
        // An exclamation mark is allowed in the closing category alone, and two sentences use it;
        // the others must end in a full stop.
        if (snippet.text.endsWith("！")) {
            EXPECT_EQ(snippet.categoryId, "closing") << shown;
            ++cheering;
        } else {
            EXPECT_TRUE(snippet.text.endsWith("。")) << shown;
        }
    }
    EXPECT_EQ(keys.size(), 85);
    EXPECT_EQ(withName, 58);
    EXPECT_EQ(withTa, 30);
    EXPECT_EQ(withBoth, 12);
    EXPECT_EQ(cheering, 2);
    // Repeated calls must return the same list object, not a new copy.
    EXPECT_EQ(&CommentBank::builtIns(), &all);
}

TEST(CommentBankTest, CategoriesHoldTheirTagPatternAndTheQuotedSentences)
{
    // Each category's sentences in order: "-" untagged, else the tags joined by ",".
    const std::pair<QString, QStringList> patterns[] = {
        {"开头", {"-", "-", "-", "-", "-", "-", "-", "-", "academicExcellent", "academicWeak"}},
        {"学习",
         {"academicExcellent", "academicExcellent", "academicExcellent", "academicGood", "academicGood",
          "academicGood", "academicAverage", "academicAverage", "academicAverage", "academicWeak",
          "academicWeak", "academicWeak", "academicUnknown", "academicUnknown", "trendUp", "trendDown"}},
        {"课堂",
         {"academicExcellent", "academicGood", "academicAverage", "academicWeak", "praise", "-", "-",
          "discipline"}},
        {"作业",
         {"homeworkGood", "homeworkGood", "academicExcellent,homeworkGood", "homeworkNeed", "homeworkNeed",
          "homeworkNeed", "-"}},
        {"纪律",
         {"praise", "praise", "-", "-", "discipline", "discipline", "mixedBehavior", "mixedBehavior"}},
        {"出勤",
         {"attendanceGood", "attendanceGood", "attendanceIssue", "attendanceIssue", "attendanceIssue"}},
        {"进步",
         {"trendUp", "trendUp", "behaviorProgress", "academicGood,trendStable", "trendDown", "-",
          "academicWeak"}},
        {"品德", {"-", "-", "praise", "-", "-", "-"}},
        {"需改进",
         {"academicWeak", "homeworkNeed", "discipline", "attendanceIssue", "trendDown", "academicAverage",
          "-", "academicWeak,homeworkNeed"}},
        {"结语",
         {"academicExcellent", "academicGood", "academicAverage", "academicWeak", "trendUp",
          "attendanceIssue", "-", "-", "academicUnknown", "notice"}},
    };
    const QList<CommentBankGroup> groups = CommentBank::builtinGrouped();
    // Stops the test on a different count, since the loop uses the group index to read the ten
    // patterns above.
    ASSERT_EQ(groups.size(), 10);
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const auto& [title, tags] = patterns[g];
        EXPECT_EQ(groups[g].category.title, title);
        // Groups must follow the order in which the category enum lists its cases, with the stored
        // code as id.
        EXPECT_EQ(groups[g].category.id, storedCode(allCases<CommentCategory>().at(g)));
        QStringList actual;
        for (const CommentSnippet& snippet : groups[g].snippets) {
            actual << (snippet.tags.isEmpty() ? QStringLiteral("-") : codes(snippet.tags));
        }
        EXPECT_EQ(actual, tags) << title.toStdString();
    }

    // Group and position count from 0: {1, 9} is the tenth sentence of 学习, whose pattern above
    // says academicWeak.
    const std::tuple<int, int, QString> quoted[] = {
        {0, 3, "{name}文静懂事，做事细致，同学和老师都愿意与{ta}相处。"},
        {1, 9, "{name}目前学习上还有不小困难，但{ta}并没有放弃，老师希望{ta}从最基础的内容一点点补起。"},
        {2, 3, "{ta}有时会走神，建议把注意力集中在老师讲解的关键步骤上，有疑问马上问。"},
        {3, 2, "{ta}的作业正确率高，还能主动整理错题，这种习惯会让{ta}长期受益。"},
        {4, 5, "{name}有时情绪来得快，容易和同学发生小摩擦，希望{ta}学会先冷静、再沟通。"},
        {5, 0, "出勤情况良好，很少无故请假，作息比较规律。"},
        {6, 3, "{name}成绩保持平稳，说明基础打得比较牢，下一步可以给自己定一个更高的小目标。"},
        {7, 5, "{name}对集体有感情，运动会、值日、活动准备中都能看到{ta}的付出。"},
        {8, 2, "自控力是现阶段的关键课题。课堂和课间都请{name}把“停一下、想一想”变成习惯。"},
        {9, 9, "以上提醒是为了帮{name}走得更稳。看到问题不可怕，可怕的是视而不见。老师看好{ta}。"},
    };
    for (const auto& [group, position, text] : quoted) {
        // value() returns an empty snippet for a position past the end, so a group that is too
        // short fails the comparison instead of reading out of range.
        EXPECT_EQ(groups[group].snippets.value(position).text, text);
    }
    EXPECT_EQ(groups[8].snippets[2].localId, "b:concern|" + std::get<2>(quoted[8]));
}
