/*
 * Tests how teacher comments on students are saved, read and generated. The clock is fixed and two
 * students are added before each test, and a fake composer stands in for the real wording. In
 * generation the store hands each student's scores, behaviour notes and attendance count to the
 * composer's `profile`, passes the result to `compose` and saves the text with the source "auto".
 * The fake puts the number of scores into its text and keeps the other counts in `seen`, so the
 * tests can check what was handed in.
 */
#include "storage/StudentComment.h"

#include "ScoreStoreFixture.h"
#include "platform/Clock.h"
#include "storage/AttendanceKind.h"
#include "storage/BehaviorKind.h"
#include "storage/BehaviorRecord.h"
#include "storage/CommentComposer.h"
#include "storage/StudentCommentProfile.h"
#include "storage/StudentListItem.h"

namespace {

// Writes "<name>：<number of scores> 次考试" and nothing for the student named
// in `failFor`, which the store refuses as a blank comment.
class FakeComposer : public CommentComposer {
public:
    StudentCommentProfile profile(const StudentListItem& student, const QList<StudentScore>& scores,
                                  const QList<BehaviorRecord>& behaviors, int attendanceIssues) const override
    {
        // The method is const in the interface, so `seen` has to be mutable to record the call. A
        // later call for the same student name replaces the earlier entry.
        seen[student.name] = {static_cast<int>(behaviors.size()), attendanceIssues};
        StudentCommentProfile result;
        result.student = student;
        result.examCount = static_cast<int>(scores.size());
        result.attendanceIssues = attendanceIssues;
        return result;
    }

    QString compose(const StudentCommentProfile& profile, CommentKind) const override
    {
        if (profile.student.name == failFor) {
            return QStringLiteral(" ");
        }
        return profile.student.name + QStringLiteral("：") + QString::number(profile.examCount) +
               QStringLiteral(" 次考试");
    }

    QString failFor;
    // Per student name: the behaviour notes and attendance issues handed in.
    mutable QHash<QString, QPair<int, int>> seen;
};

} // namespace

// Shares the students 甲 and 乙 and the helpers among the tests. They are added in that order with
// numbers 1 and 2, which the test of a generation stopped part way relies on.
class StudentCommentTest : public ScoreStoreFixture {
protected:
    void SetUp() override
    {
        ScoreStoreFixture::SetUp();
        // 15 March 2026 lies in the second term of 2025-2026, which fixes the default titles
        // expected below. It is also the day against which attendance counts as recent.
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        a = addStudent("甲", "1");
        b = addStudent("乙", "2");
    }

    void TearDown() override
    {
        // The installed composer is global, so it is removed here; otherwise the next test would
        // start with one, and generation without a composer could not be tested.
        CommentComposer::install(nullptr);
        ScoreStoreFixture::TearDown();
    }

    // Returns the same object that the store will use, so a test can set `failFor` after
    // installing it or read `seen` after a run.
    std::shared_ptr<FakeComposer> installComposer()
    {
        auto composer = std::make_shared<FakeComposer>();
        CommentComposer::install(composer);
        return composer;
    }

    void save(const QString& studentId, CommentKind kind, const QString& body, bool notify = false,
              const QString& title = "标题")
    {
        store().upsertComment(studentId, kind, title, body, "manual", notify);
    }

    // Puts body and source in one string, such as "第二稿|import", so one comparison covers both. A
    // missing comment gives "-", which keeps it apart from an empty body.
    static QString bodyOf(const std::optional<StudentComment>& comment)
    {
        return comment ? comment->body + "|" + comment->source : QString("-");
    }

    QString a;
    QString b;
};

TEST_F(StudentCommentTest, DefaultTitleNamesTheSchoolYearAndTerm)
{
    // The dates sit on the borders. 31 July 2026 still belongs to 2025-2026 while 1 August opens
    // 2026-2027; 20 January is first term and 1 February is second term. In January the school
    // year therefore starts in the calendar year before.
    const std::tuple<QDate, CommentKind, QString> cases[] = {
        {QDate(2026, 3, 15), CommentKind::TermEnd, "2025-2026学年第二学期期末评语"},
        {QDate(2026, 7, 31), CommentKind::Notice, "2025-2026学年第二学期需关注"},
        {QDate(2026, 8, 1), CommentKind::Progress, "2026-2027学年第一学期进步寄语"},
        {QDate(2025, 12, 31), CommentKind::Midterm, "2025-2026学年第一学期期中评语"},
        {QDate(2026, 1, 20), CommentKind::Conduct, "2025-2026学年第一学期操行评语"},
        {QDate(2026, 2, 1), CommentKind::TermEnd, "2025-2026学年第二学期期末评语"},
    };
    for (const auto& [day, kind, title] : cases) {
        EXPECT_EQ(CommentComposer::defaultTitle(kind, day), title) << day.toString().toStdString();
    }
}

TEST_F(StudentCommentTest, SavingChecksTheStudentThenTheBodyAndFillsABlankTitle)
{
    // The stranger is a real student of another class, so the refusal below shows that the lookup
    // is limited to the current class. Switching back is needed before saving for 甲.
    const QString other = addClass("二班");
    ClassStore::shared().switchTo(other);
    const QString stranger = addStudent("外班", "9");
    ClassStore::shared().switchTo(classId);
    notifications = 0;

    // Both the id and the body are bad here, and the message about the student shows which check
    // runs first.
    EXPECT_EQ(messageOf([&] { save("no-such-id", CommentKind::TermEnd, " "); }), "学生不存在");
    EXPECT_EQ(messageOf([&] { save(stranger, CommentKind::TermEnd, "好"); }), "学生不存在");
    EXPECT_EQ(messageOf([&] { save(a, CommentKind::TermEnd, " \n\t "); }), "请填写评语");
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_comments"), 0);

    save(a, CommentKind::TermEnd, "\n 认真踏实。 ", true, "  ");
    const auto saved = store().loadComment(a, CommentKind::TermEnd);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->title, "2025-2026学年第二学期期末评语");
    EXPECT_EQ(saved->body, "认真踏实。");
    EXPECT_EQ(saved->ownerUserId, classId);
    EXPECT_EQ(saved->createdAt, saved->updatedAt);
    EXPECT_EQ(notifications, 1);
}

TEST_F(StudentCommentTest, ASecondCommentOfTheSameKindUpdatesTheFirst)
{
    save(a, CommentKind::Conduct, "第一稿");
    const StudentComment first = *store().loadComment(a, CommentKind::Conduct);
    // Sets the stamp far back, because two saves under a fixed clock could carry the same time and
    // an update would not show.
    db().execute("UPDATE student_comments SET updated_at = 5");

    store().upsertComment(a, CommentKind::Conduct, "新标题", "第二稿", "import", false);

    const QList<StudentComment> comments = store().listComments(a);
    ASSERT_EQ(comments.size(), 1);
    EXPECT_EQ(comments[0].localId, first.localId);
    EXPECT_EQ(comments[0].createdAt, first.createdAt);
    EXPECT_GT(comments[0].updatedAt, 5);
    EXPECT_EQ(comments[0].title, "新标题");
    EXPECT_EQ(bodyOf(comments[0]), "第二稿|import");
    EXPECT_EQ(notifications, 0);
}

TEST_F(StudentCommentTest, ReadsOrderByTheLastUpdate)
{
    save(a, CommentKind::TermEnd, "期末");
    save(a, CommentKind::Conduct, "操行");
    save(b, CommentKind::TermEnd, "乙的期末");
    // The new stamps follow neither the order of saving nor its reverse: 期末 was saved first but
    // gets 200, and 操行 gets 300. A read sorted by insertion would thus give a different list.
    db().execute(
        "UPDATE student_comments SET updated_at = CASE body WHEN '操行' THEN 300 WHEN '期末' THEN 200 "
        "ELSE 100 END");
    // A kind this version does not know reads as an end-of-term comment.
    db().execute("UPDATE student_comments SET kind = 'yearly' WHERE body = '乙的期末'");

    const QHash<QString, StudentComment> latest = store().latestCommentByStudent();
    EXPECT_EQ(bodyOf(latest.value(a)), "操行|manual");
    EXPECT_EQ(latest.value(b).kind, CommentKind::TermEnd);
    QStringList bodies;
    for (const StudentComment& comment : store().listAllComments()) {
        bodies << comment.body;
    }
    EXPECT_EQ(bodies, QStringList({"操行", "期末", "乙的期末"}));
    EXPECT_EQ(bodyOf(store().loadComment(b, CommentKind::Midterm)), "-");
}

TEST_F(StudentCommentTest, GenerationWritesWhatTheComposerComposes)
{
    // No composer is installed yet, so generation returns 0 and writes nothing, even with
    // overwriting switched on.
    EXPECT_EQ(store().generateComments(CommentKind::TermEnd, true), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_comments"), 0);

    installComposer();
    const ScoreExam exam = addExam("月考", Subject::math(), "2025-03-01");
    store().saveExamScores(exam.localId, {{a, 90.0}});
    save(a, CommentKind::TermEnd, "老师写的");
    notifications = 0;

    // With `false`, a student who already has a comment of this kind is skipped, so 乙 alone is
    // counted and the teacher's text stays. The two saves of a run share one notification.
    EXPECT_EQ(store().generateComments(CommentKind::TermEnd, false), 1);
    EXPECT_EQ(bodyOf(store().loadComment(a, CommentKind::TermEnd)), "老师写的|manual");
    const auto generated = store().loadComment(b, CommentKind::TermEnd);
    EXPECT_EQ(bodyOf(generated), "乙：0 次考试|auto");
    EXPECT_EQ(generated->title, "2025-2026学年第二学期期末评语");
    EXPECT_EQ(notifications, 1);

    // Both students now have a comment, so nothing is written, and a run that writes nothing does
    // not notify.
    EXPECT_EQ(store().generateComments(CommentKind::TermEnd, false), 0);
    EXPECT_EQ(notifications, 1);

    const QString firstId = store().loadComment(a, CommentKind::TermEnd)->localId;
    // With `true` both are rewritten, the manual one included. The row is updated in place, so the
    // id stays and the table still holds two comments.
    EXPECT_EQ(store().generateComments(CommentKind::TermEnd, true), 2);
    EXPECT_EQ(bodyOf(store().loadComment(a, CommentKind::TermEnd)), "甲：1 次考试|auto");
    EXPECT_EQ(store().loadComment(a, CommentKind::TermEnd)->localId, firstId);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_comments"), 2);
    EXPECT_EQ(notifications, 2);
}

TEST_F(StudentCommentTest, GenerationStoppedPartWayStillAnnouncesWhatItWrote)
{
    installComposer()->failFor = "乙";
    // 甲 comes first and is saved before the blank text for 乙 raises the error. The run is not
    // rolled back, so observers must still hear of the one comment written.
    EXPECT_EQ(messageOf([&] { store().generateComments(CommentKind::Progress, false); }), "请填写评语");
    EXPECT_EQ(bodyOf(store().loadComment(a, CommentKind::Progress)), "甲：0 次考试|auto");
    EXPECT_FALSE(store().loadComment(b, CommentKind::Progress));
    EXPECT_EQ(notifications, 1);

    // Failing at the first student writes nothing and announces nothing.
    installComposer()->failFor = "甲";
    EXPECT_THROW(store().generateComments(CommentKind::Notice, true), StudentStoreError);
    EXPECT_EQ(notifications, 1);
}

TEST_F(StudentCommentTest, GenerationSeesTheStudentsNotesAndRecentAttendance)
{
    const auto composer = installComposer();
    store().addBehavior(a, "2026-03-01", BehaviorKind::Praise, "主动帮助同学");
    store().addBehavior(a, "2026-03-02", BehaviorKind::Discipline, "上课讲话");
    store().markAbnormal(a, "2026-03-10", AttendanceKind::late());
    store().markAbnormal(a, "2025-12-01", AttendanceKind::absent());

    store().generateComments(CommentKind::TermEnd, true);

    // The pair is behaviour notes, then attendance issues. 甲 has two notes, and of the two marks
    // only the one of 10 March counts, five days before the fixed date; that of 1 December lies
    // 104 days back.
    EXPECT_EQ(composer->seen.value("甲"), qMakePair(2, 1));
    EXPECT_EQ(composer->seen.value("乙"), qMakePair(0, 0));
}
