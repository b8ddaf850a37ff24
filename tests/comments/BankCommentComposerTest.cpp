/*
 * Pins down how a student's scores and notes become a comment text. Scores and notes are first
 * condensed into a profile; the comment kind then decides which slots the body has, and each slot
 * takes a fitting sentence from the bank, chosen by a seed that differs between students but
 * repeats from run to run. Most tests pass a small bank of their own to the static compose, so
 * that the body reveals the choice made, while others go through the class's stored bank or
 * generate comments for a whole class.
 */
#include "CommentsFixture.h"
#include "comments/CommentBank.h"
#include "comments/CommentBankStore.h"
#include "storage/BehaviorRecord.h"
#include "storage/StudentComment.h"
#include "storage/StudentCommentProfile.h"

namespace {

// Scores, counts and trend stay at their defaults, so a test sets just the figures its case is
// about.
StudentCommentProfile profileOf(const QString& localId, const QString& name, Gender gender)
{
    StudentCommentProfile profile;
    profile.student.localId = localId;
    profile.student.name = name;
    profile.student.gender = gender;
    return profile;
}

CommentSnippet own(const QString& category, const QString& text, CommentTagSet tags = {})
{
    return CommentSnippet{text, category, tags, text, false};
}

// One untagged sentence per category, reading as the category's code, so a
// body shows which slots a kind fills.
QList<CommentSnippet> markerBank()
{
    QList<CommentSnippet> bank;
    for (const CommentCategory category : allCases<CommentCategory>()) {
        bank << own(storedCode(category), "[" + storedCode(category) + "]");
    }
    return bank;
}

StudentScore score(const QString& day, double points, qint64 createdAt, double full = 100)
{
    StudentScore result;
    result.examDate = day;
    result.score = points;
    result.fullScore = full;
    result.createdAt = createdAt;
    return result;
}

BehaviorRecord note(BehaviorKind kind)
{
    BehaviorRecord record;
    record.kind = kind;
    return record;
}

} // namespace

class BankCommentComposerTest : public CommentsFixture {
protected:
    BankCommentComposer composer;
};

TEST_F(BankCommentComposerTest, SeedsHashTheUtf8BytesTheSameInEveryRun)
{
    EXPECT_EQ(BankCommentComposer::textHash(""), 0xcbf29ce484222325ull);
    // Compared with literals because the hash picks the sentences: one that varied per process
    // would give a student a different comment after a restart.
    EXPECT_EQ(BankCommentComposer::textHash("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(BankCommentComposer::textHash("评语"), 0xeda2fd70070f13f4ull);
}

TEST_F(BankCommentComposerTest, ProfileOrdersScoresByDayThenEntryAndCountsNotes)
{
    // Deliberately out of order. The two exams of 2026-03-01 are told apart by entry stamp, 2
    // before 5, so the 40 of 50 comes last. The exam with a full score of 0 would otherwise mean a
    // division by zero.
    const QList<StudentScore> scores = {
        score("2026-03-01", 40, 5, 50),
        score("2026-01-10", 70, 9),
        score("2026-03-01", 90, 2),
        score("2026-02-01", 30, 1, 0),
    };
    const QList<BehaviorRecord> notes = {note(BehaviorKind::Praise),     note(BehaviorKind::Duty),
                                         note(BehaviorKind::Discipline), note(BehaviorKind::Homework),
                                         note(BehaviorKind::Progress),   note(BehaviorKind::Other)};
    const StudentCommentProfile profile = composer.profile(StudentListItem{}, scores, notes, 4);
    // 70, 0 (no full score), 90, then 80 (40 of 50) last.
    EXPECT_DOUBLE_EQ(*profile.average, 60);
    // The last percentage minus the one before it: 80 - 90 = -10. Measured from the first exam it
    // would be +10.
    EXPECT_DOUBLE_EQ(*profile.trendDelta, -10);
    EXPECT_EQ(profile.examCount, 4);
    // Just one of the six notes is of kind Praise, so a count of 2 means another kind is tallied
    // as praise too.
    EXPECT_EQ(profile.praiseCount, 2);
    EXPECT_EQ(profile.disciplineCount, 1);
    EXPECT_EQ(profile.homeworkIssueCount, 1);
    EXPECT_EQ(profile.progressCount, 1);
    EXPECT_EQ(profile.attendanceIssues, 4);

    const StudentCommentProfile single =
        composer.profile(StudentListItem{}, {score("2026-01-10", 95, 1)}, {}, 0);
    EXPECT_DOUBLE_EQ(*single.average, 95);
    // One exam has nothing to be compared with, so the trend is absent rather than zero.
    EXPECT_FALSE(single.trendDelta);
}

TEST_F(BankCommentComposerTest, ComposesTheSameSentencesForTheSameStudentInEveryRun)
{
    const StudentCommentProfile zhang = profileOf("student-1", "张三", Gender::Female);
    // Five sentences for the five slots of a term-end comment without homework, attendance or
    // progress data. The wording rests on the built-in bank as well as on the seed, so editing the
    // bank can change this text.
    const QString expected = "张三文静懂事，做事细致，同学和老师都愿意与她相处。"
                             "这学期张三的学习情况老师还在了解中，希望她继续保持认真的态度。"
                             "张三小组合作时能认真倾听他人意见，也敢于表达自己的想法。"
                             "张三懂得感恩，尊重每一位老师，也关心身边的同学。"
                             "老师期待在下学期看到一个更加自信、更加出色的张三。";
    EXPECT_EQ(composer.compose(zhang, CommentKind::TermEnd), expected);
    EXPECT_EQ(composer.compose(zhang, CommentKind::TermEnd), expected);

    StudentCommentProfile li = profileOf("student-2", "李四", Gender::Male);
    li.average = 95;
    li.trendDelta = 5;
    li.examCount = 2;
    EXPECT_EQ(
        composer.compose(li, CommentKind::Progress),
        "李四为人朴实，做事认真负责，是老师放心的好帮手。看到李四的成绩稳步提高，老师由衷地感到高兴。"
        "李四思维清晰，善于举一反三，难题面前也不轻易退缩。愿李四在新的学期里继续努力，收获更多成长与快乐！");
}

TEST_F(BankCommentComposerTest, EachKindFillsItsSlots)
{
    StudentCommentProfile plain = profileOf("s", "甲", Gender::Male);
    StudentCommentProfile busy = plain;
    // Brings up the optional slots: homework and attendance issues, and a falling trend over three
    // exams.
    busy.average = 70;
    busy.trendDelta = -8;
    busy.examCount = 3;
    busy.homeworkIssueCount = 1;
    busy.attendanceIssues = 2;
    // Has no homework issue, no trend and no attendance issue, yet a term-end body still gets
    // homework and progress slots. Attendance stays out.
    StudentCommentProfile steadyWithProgress = plain;
    steadyWithProgress.average = 85;
    steadyWithProgress.examCount = 1;
    steadyWithProgress.progressCount = 1;

    const std::tuple<StudentCommentProfile, CommentKind, QString> cases[] = {
        {plain, CommentKind::TermEnd, "[opening][study][classroom][character][closing]"},
        {busy, CommentKind::Midterm,
         "[opening][study][classroom][homework][attendance][progress][character][closing]"},
        {steadyWithProgress, CommentKind::TermEnd,
         "[opening][study][classroom][homework][progress][character][closing]"},
        {plain, CommentKind::Conduct, "[opening][conduct][character][closing]"},
        {busy, CommentKind::Conduct, "[opening][conduct][character][attendance][closing]"},
        {plain, CommentKind::Progress, "[opening][progress][study][closing]"},
        {busy, CommentKind::Progress, "[opening][progress][study][closing]"},
        {plain, CommentKind::Notice, "[opening][concern][closing]"},
        {busy, CommentKind::Notice, "[opening][concern][study][homework][attendance][closing]"},
    };
    for (const auto& [profile, kind, body] : cases) {
        // The expected body is printed on failure, as the loop would not otherwise show which case
        // broke.
        EXPECT_EQ(BankCommentComposer::compose(profile, kind, markerBank()), body) << body.toStdString();
    }
}

TEST_F(BankCommentComposerTest, AnEmptySlotKeepsTheSeedsOfTheSlotsAfterIt)
{
    QList<CommentSnippet> closings;
    // Seven closings make a shifted seed visible, since a different seed would probably land on a
    // different closing.
    for (int i = 0; i < 7; ++i) {
        closings << own("closing", QString("[结语%1]").arg(i));
    }
    const QList<CommentSnippet> full =
        QList<CommentSnippet>{own("opening", "[开头]"), own("progress", "[进步]")} + closings;
    // Same bank without its opening. If the seed moved on just for filled slots, the closing would
    // take the opening's or the progress slot's place in the sequence and the two bodies would
    // differ in more than the missing opening.
    const QList<CommentSnippet> withoutOpening = QList<CommentSnippet>{own("progress", "[进步]")} + closings;
    QSet<QString> chosen;
    for (int i = 0; i < 20; ++i) {
        const StudentCommentProfile profile = profileOf(QString("student-%1").arg(i), "甲", Gender::Male);
        const QString body = BankCommentComposer::compose(profile, CommentKind::Progress, full);
        EXPECT_EQ("[开头]" + BankCommentComposer::compose(profile, CommentKind::Progress, withoutOpening),
                  body);
        // Opening and progress have one sentence apiece and study has none, so bodies can differ
        // by closing alone: seven at most for the twenty students.
        chosen.insert(body);
    }
    // Students with the same data still get different sentences.
    EXPECT_GT(chosen.size(), 3);
}

TEST_F(BankCommentComposerTest, PicksSuitingUnusedSentencesAndFallsBackWhenThereAreNone)
{
    StudentCommentProfile strong = profileOf("s", "甲", Gender::Male);
    strong.average = 95;
    // An average of 95 suits the first sentence and rules out the one tagged weak. The closing
    // repeats the first text, so it is skipped as already used, leaving a body of one sentence.
    const QList<CommentSnippet> bank = {own("study", "[优秀]", {CommentTag::AcademicExcellent}),
                                        own("study", "[待及格]", {CommentTag::AcademicWeak}),
                                        own("closing", "[优秀]")};
    QSet<QString> bodies;
    for (int i = 0; i < 10; ++i) {
        // Changing the id changes the seed, so ten different picks get a chance to choose wrongly.
        strong.student.localId = QString::number(i);
        bodies << BankCommentComposer::compose(strong, CommentKind::Progress, bank);
    }
    // A text used once is not chosen again in the same comment.
    EXPECT_EQ(bodies, QSet<QString>({"[优秀]"}));

    const StudentCommentProfile she = profileOf("s", "小红", Gender::Female);
    // With an empty bank no slot can be filled, and one general sentence stands in for the whole
    // body.
    EXPECT_EQ(BankCommentComposer::compose(she, CommentKind::TermEnd, {}),
              "小红本学期整体表现平稳，希望她继续努力，下学期更进一步。");
    EXPECT_EQ(BankCommentComposer::fill("{name}和{ta的}同桌夸{ta}", she), "小红和她的同桌夸她");
    EXPECT_EQ(BankCommentComposer::fill("{name}和{ta的}同桌夸{ta}", profileOf("s", "小明", Gender::Male)),
              "小明和他的同桌夸他");
}

TEST_F(BankCommentComposerTest, ComposingReadsTheClassBank)
{
    // Deleting the built-ins leaves this class with an empty bank, which is why the general
    // sentence comes first.
    for (const CommentSnippet& snippet : CommentBank::builtIns()) {
        CommentBankStore::shared().deleteSnippet(snippet);
    }
    const StudentCommentProfile she = profileOf("s", "小红", Gender::Female);
    EXPECT_EQ(composer.compose(she, CommentKind::Conduct),
              "小红本学期整体表现平稳，希望她继续努力，下学期更进一步。");
    CommentBankStore::shared().addSnippet("character", "{name}很有礼貌。");
    // A category without sentences must add nothing to the body.
    CommentBankStore::shared().addCategory("体育");
    EXPECT_EQ(composer.compose(she, CommentKind::Conduct), "小红很有礼貌。");
}

TEST_F(BankCommentComposerTest, InstalledItGeneratesTheWholeClass)
{
    const QString a = addStudent("甲", "1", Gender::Female);
    const QString b = addStudent("乙", "2");
    // Adding the students may already have raised the counter, so it restarts here.
    notifications = 0;
    EXPECT_EQ(store().generateComments(CommentKind::TermEnd, false), 2);
    // One notification for the whole batch, not one per student.
    EXPECT_EQ(notifications, 1);
    for (const QString& id : {a, b}) {
        const std::optional<StudentComment> comment = store().loadComment(id, CommentKind::TermEnd);
        ASSERT_TRUE(comment);
        EXPECT_EQ(comment->source, "auto");
        EXPECT_EQ(comment->title, "2025-2026学年第二学期期末评语");
        // A brace left in the body would mean a placeholder was not filled.
        EXPECT_FALSE(comment->body.contains("{"));
    }
}
