/*
 * Pins down how subject codes, titles, stages and usual full scores are looked up, and how a
 * class's own subjects join the built-in ones. Own subjects are added through StudentStore and
 * read back by SubjectCatalog from a cache that follows the current class, so tests create or
 * switch a class before using them. The preferred stage lives in UserDefaults under a key that
 * ends in the class id. The last test reads the caches on one thread while another refreshes them.
 */
#include "storage/SubjectCatalog.h"
#include "CatalogTestSupport.h"
#include "platform/UserDefaults.h"
#include "storage/ExamKindCatalog.h"
#include "storage/GuardianRelationCatalog.h"
#include "storage/StudentStore.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Reduces subjects to their codes, keeping the order, so that lists can be compared directly.
QStringList codes(const QList<Subject>& subjects)
{
    QStringList result;
    for (const Subject& subject : subjects) {
        result.append(subject.code());
    }
    return result;
}

using S = SchoolStage;

} // namespace

class SubjectCatalogTest : public CatalogTest {};

TEST_F(SubjectCatalogTest, SubjectValueTrimsAndFallsBackToOther)
{
    EXPECT_EQ(Subject(" math\n").code(), "math");
    // Blank text turns into the code other, so a subject built from it still has a usable code.
    EXPECT_EQ(Subject(" \t").code(), "other");
    EXPECT_EQ(Subject(""), Subject::other());
    EXPECT_EQ(Subject::fromJson(Subject::math().toJson()), Subject::math());
    EXPECT_EQ(Subject::fromJson(QJsonValue(QJsonValue::Null)), Subject::other());
    // Equal subjects must hash alike, or lookups in a QHash or QSet would miss them.
    EXPECT_EQ(qHash(Subject("math")), qHash(Subject::math()));
}

TEST_F(SubjectCatalogTest, TitlesColoursAndStagesOfCodes)
{
    EXPECT_EQ(SubjectCatalog::title("math"), "数学");
    EXPECT_EQ(SubjectCatalog::title("classMeeting"), "班会");
    // Codes are case-sensitive: Math is unknown and is shown as it stands. An unknown code
    // starting with c: gets a general title instead, since the raw code would mean nothing to a
    // reader.
    EXPECT_EQ(SubjectCatalog::title("Math"), "Math");
    EXPECT_EQ(SubjectCatalog::title("c:0000"), "自定义科目");

    EXPECT_EQ(SubjectCatalog::colorHex("chinese"), 0xDC2626u);
    EXPECT_EQ(SubjectCatalog::colorHex("labor"), 0x65A30Du);
    EXPECT_EQ(SubjectCatalog::colorHex("other"), 0x6B7280u);
    // An own subject takes its colour from these eight. Which one is left open, but asking twice
    // must give the same answer.
    const QList<quint32> palette{0x2563EB, 0xDC2626, 0x059669, 0xD97706, 0x7C3AED, 0xDB2777, 0x0284C7, 0x4F46E5};
    EXPECT_TRUE(palette.contains(SubjectCatalog::colorHex("c:abc")));
    EXPECT_EQ(SubjectCatalog::colorHex("c:abc"), SubjectCatalog::colorHex("c:abc"));

    EXPECT_EQ(SubjectCatalog::stages("politics"), SchoolStages({S::Senior}));
    // An own subject is offered at every school stage, whereas an unknown built-in code belongs to
    // Custom alone.
    EXPECT_EQ(SubjectCatalog::stages("c:x"), SchoolStages({S::Custom, S::Primary, S::Junior, S::Senior, S::University}));
    EXPECT_EQ(SubjectCatalog::stages("unknown"), SchoolStages({S::Custom}));
}

TEST_F(SubjectCatalogTest, MatchesTitlesAndOtherNamesAfterCleanUp)
{
    // Names are compacted and then compared whole with titles and other names. A code is not a
    // name, so math gives other, and 天文 gives other because sharing a character with 语文 is not
    // enough.
    const struct {
        QString name;
        const char* code;
    } cases[] = {
        {" 语 文*", "chinese"},
        {QString::fromUtf16(u"语文\u200B"), "chinese"},
        {"汉语", "chinese"},
        {"大学英语", "english"},
        {"道法", "morality"},
        {"晚自习", "selfStudy"},
        {"高数", "calculus"},
        {"math", "other"},
        {"", "other"},
        {"天文", "other"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SubjectCatalog::match(c.name).code(), c.code) << c.name.toStdString();
    }
}

TEST_F(SubjectCatalogTest, PickersListTheStageSubjectsInTableOrder)
{
    // These are 14 entries with other at the end; the test of own subjects relies on that number
    // to find where they begin.
    EXPECT_EQ(codes(SubjectCatalog::pickerSubjects(S::Primary)),
              QStringList({"chinese", "math", "english", "science", "morality", "it", "pe", "music", "art", "labor",
                           "classMeeting", "mentalHealth", "selfStudy", "other"}));
    EXPECT_EQ(codes(SubjectCatalog::pickerSubjects(S::University)),
              QStringList({"english", "pe", "classMeeting", "selfStudy", "calculus", "linearAlgebra", "probability",
                           "computer", "major", "common", "elective", "other"}));
    EXPECT_EQ(codes(SubjectCatalog::pickerSubjects(S::Senior)),
              QStringList({"chinese", "math", "english", "physics", "chemistry", "biology", "history", "geography",
                           "politics", "it", "pe", "music", "art", "classMeeting", "mentalHealth", "selfStudy",
                           "generalTech", "japanese", "other"}));
    EXPECT_EQ(codes(SubjectCatalog::pickerSubjects(S::Junior)),
              QStringList({"chinese", "math", "english", "science", "morality", "physics", "chemistry", "biology",
                           "history", "geography", "it", "pe", "music", "art", "labor", "classMeeting", "mentalHealth",
                           "selfStudy", "other"}));
    // The junior list has 19 subjects, senior adds politics, generalTech and japanese, and
    // university adds 7 more: 19 + 3 + 7 = 29, each counted once.
    EXPECT_EQ(SubjectCatalog::pickerSubjects(S::All).size(), 29);
    // Custom lists only own subjects, and no class has been created here.
    EXPECT_TRUE(SubjectCatalog::pickerSubjects(S::Custom).isEmpty());

    EXPECT_EQ(SubjectCatalog::coreSubjectCodes(S::Primary), QStringList({"chinese", "math", "english", "science"}));
    EXPECT_EQ(SubjectCatalog::coreSubjectCodes(S::Junior).last(), "morality");
    EXPECT_EQ(SubjectCatalog::coreSubjectCodes(S::Senior).last(), "politics");
    EXPECT_EQ(SubjectCatalog::coreSubjectCodes(S::University), QStringList({"chinese", "math", "english"}));
}

TEST_F(SubjectCatalogTest, DefaultFullScoresFollowTheEffectiveStage)
{
    // A stage that does not offer the subject gives way to one that does: physics is not in the
    // primary list, so it resolves to Senior. Calculus is in neither the junior nor the senior
    // list, and under All it ends at Primary.
    EXPECT_EQ(SubjectCatalog::effectiveStage(S::All, Subject("physics")), S::Senior);
    EXPECT_EQ(SubjectCatalog::effectiveStage(S::Primary, Subject("physics")), S::Senior);
    EXPECT_EQ(SubjectCatalog::effectiveStage(S::University, Subject("calculus")), S::University);
    EXPECT_EQ(SubjectCatalog::effectiveStage(S::All, Subject("calculus")), S::Primary);
    EXPECT_EQ(SubjectCatalog::effectiveStage(S::Custom, Subject("c:x")), S::Senior);

    // The same subject can change with the stage: pe is 50 in junior school but 100 in primary.
    // Under All, chinese gets the senior 150.
    const struct {
        const char* code;
        S stage;
        double expected;
    } scores[] = {
        {"english", S::Senior, 150}, {"math", S::Junior, 120},    {"pe", S::Junior, 50},
        {"physics", S::Junior, 100}, {"chinese", S::Primary, 100}, {"english", S::University, 100},
        {"chinese", S::All, 150},    {"pe", S::Primary, 100},
    };
    for (const auto& c : scores) {
        EXPECT_EQ(SubjectCatalog::defaultFullScore(Subject(c.code), c.stage), c.expected) << c.code;
    }
}

TEST_F(SubjectCatalogTest, HintAndSummaryTexts)
{
    EXPECT_EQ(SubjectCatalog::defaultFullScoreHint(Subject::math(), S::Junior), "初中常规 120 分，可改");
    EXPECT_EQ(SubjectCatalog::defaultFullScoreHint(Subject("physics"), S::Junior), "初中常规 100 分，可改");
    // The wording depends on the subject as well as the stage: in senior school biology is
    // described as an elective, while chinese is named with the three main subjects.
    EXPECT_EQ(SubjectCatalog::defaultFullScoreHint(Subject("biology"), S::Senior), "高考选考/综合 100 分，可改");
    EXPECT_EQ(SubjectCatalog::defaultFullScoreHint(Subject("calculus"), S::University), "默认 100 分，可改");
    EXPECT_EQ(SubjectCatalog::defaultFullScoreHint(Subject::chinese(), S::Senior), "高考语数外 150 分，可改");
    EXPECT_EQ(SubjectCatalog::defaultFullScoreHint(Subject("music"), S::Primary), "小学常规 100 分，可改");

    // With nothing chosen, the text is a prompt and not an empty list.
    EXPECT_EQ(SubjectCatalog::defaultFullScoreSummary({}, S::Junior), "勾选科目后，将按学段自动设各科满分");
    EXPECT_EQ(SubjectCatalog::defaultFullScoreSummary(
                  {Subject::chinese(), Subject::math(), Subject("physics"), Subject("pe")}, S::Junior),
              "各科默认：语文、数学 120；物理 100；体育 50（导入后可在单场考试中修改）");
    // Subjects with equal scores share a group and the highest score comes first, so 数学 150 leads
    // although it was passed last. Inside a group the order passed in is kept, here 体育 before 物理.
    EXPECT_EQ(SubjectCatalog::defaultFullScoreSummary({Subject("pe"), Subject("physics"), Subject::math()}, S::All),
              "各科默认：数学 150；体育、物理 100（导入后可在单场考试中修改）");
}

TEST_F(SubjectCatalogTest, AddingABuiltInTitleStoresNothing)
{
    // No class exists yet, and this still succeeds because a built-in title is recognised before a
    // class is needed. The name checks below come before the class check too; only a valid new
    // name gets as far as the missing class.
    EXPECT_EQ(StudentStore::shared().addCustomSubject(" 数学 "), Subject::math());
    expectInvalid([] { StudentStore::shared().addCustomSubject(" "); }, "请填写科目名称");
    expectInvalid([] { StudentStore::shared().addCustomSubject(QString(21, QChar(u'科'))); },
                  "科目名称请控制在 20 字以内");
    // Each emoji takes two UTF-16 units, but the limit counts characters: 21 of them are one too
    // many.
    expectInvalid([] { StudentStore::shared().addCustomSubject(QString::fromUtf16(u"\U0001F3C0").repeated(21)); },
                  "科目名称请控制在 20 字以内");
    expectNoClass([] { StudentStore::shared().addCustomSubject("书法"); });

    createClass();
    EXPECT_EQ(StudentStore::shared().addCustomSubject("数学"), Subject::math());
    EXPECT_EQ(rowCount("grade_custom_subjects"), 0);
    // Nothing was stored, so no screen has a reason to refresh.
    EXPECT_EQ(notificationCount(), 0);
}

TEST_F(SubjectCatalogTest, OwnSubjectsAreStoredOnceAndOffered)
{
    createClass();
    const Subject calligraphy = StudentStore::shared().addCustomSubject(" 书法 ");
    EXPECT_TRUE(calligraphy.isCustom());
    EXPECT_EQ(calligraphy.code().size(), 38);
    // Adding the same title again returns the existing subject, without a second row or
    // notification.
    EXPECT_EQ(StudentStore::shared().addCustomSubject("书法"), calligraphy);
    // An alias or a spaced title is the teacher's own wording and gets its own subject.
    const Subject chineseAlias = StudentStore::shared().addCustomSubject("汉语");
    EXPECT_NE(chineseAlias, Subject::chinese());
    // Twenty emoji are twenty characters.
    QString emoji;
    for (int i = 0; i < 20; ++i) {
        emoji += QString::fromUtf16(u"\U0001F3C0");
    }
    // The 20 emoji take 40 UTF-16 units, so a limit based on QString::size() would wrongly refuse
    // them.
    EXPECT_TRUE(StudentStore::shared().addCustomSubject(emoji).isCustom());
    // Four calls were made, but the repeated one stored nothing: 书法, 汉语 and the emoji title make
    // three.
    EXPECT_EQ(rowCount("grade_custom_subjects"), 3);
    EXPECT_EQ(notificationCount(), 3);

    EXPECT_EQ(SubjectCatalog::title(calligraphy.code()), "书法");
    EXPECT_EQ(SubjectCatalog::match(" 书 法 "), calligraphy);
    // The built-in other name wins over an own subject with the same title, so matching 汉语 still
    // gives chinese.
    EXPECT_EQ(SubjectCatalog::match("汉语"), Subject::chinese());
    QList<Subject> own = SubjectCatalog::pickerSubjects(SchoolStage::Custom);
    QStringList ownCodes = codes(own);
    EXPECT_EQ(ownCodes.size(), 3);
    // Own subjects come sorted by code, not in the order they were added.
    EXPECT_TRUE(std::is_sorted(ownCodes.begin(), ownCodes.end()));
    // Own subjects follow the 14 built-in primary entries, even after other.
    EXPECT_EQ(codes(SubjectCatalog::pickerSubjects(SchoolStage::Primary)).mid(14), ownCodes);
    // At the Custom stage every own subject counts as a core subject.
    EXPECT_EQ(SubjectCatalog::coreSubjectCodes(SchoolStage::Custom), ownCodes);
}

TEST_F(SubjectCatalogTest, OwnSubjectsBelongToTheirClass)
{
    const QString first = createClass();
    const Subject calligraphy = StudentStore::shared().addCustomSubject("书法");
    const QString second = createClass();
    switchToClass(second);
    // Both lookups follow the current class: the name no longer matches, and the first class's
    // code shows only the general title, not 书法.
    EXPECT_EQ(SubjectCatalog::match("书法"), Subject::other());
    EXPECT_TRUE(SubjectCatalog::pickerSubjects(SchoolStage::Custom).isEmpty());
    EXPECT_EQ(SubjectCatalog::title(calligraphy.code()), "自定义科目");
    switchToClass(first);
    // An unknown own code reloads the cache once.
    EXPECT_EQ(SubjectCatalog::title(calligraphy.code()), "书法");
}

TEST_F(SubjectCatalogTest, PreferredStageIsKeptPerClass)
{
    // Without a class the key is just its prefix, and reading it gives All.
    EXPECT_EQ(SubjectCatalog::preferredStageKey(), "kivora.grade.stage.");
    EXPECT_EQ(SubjectCatalog::preferredStage(), SchoolStage::All);
    const QString first = createClass();
    EXPECT_EQ(SubjectCatalog::preferredStageKey(), "kivora.grade.stage." + first);
    SubjectCatalog::setPreferredStage(SchoolStage::Junior);
    EXPECT_EQ(UserDefaults::standard().string("kivora.grade.stage." + first), "junior");
    EXPECT_EQ(SubjectCatalog::preferredStage(), SchoolStage::Junior);
    switchToClass(createClass());
    // The second class starts at All although the first one holds Junior.
    EXPECT_EQ(SubjectCatalog::preferredStage(), SchoolStage::All);
    // Stored values are matched exactly. Senior with a capital is not a known value, so the stage
    // falls back to All and raises no error.
    UserDefaults::standard().setValue(SubjectCatalog::preferredStageKey(), "Senior");
    EXPECT_EQ(SubjectCatalog::preferredStage(), SchoolStage::All);
}

TEST_F(SubjectCatalogTest, ImportThreadReadsWhileScreensRefresh)
{
    createClass();
    // Both values are created before the thread starts, so the thread only reads them.
    const Subject calligraphy = StudentStore::shared().addCustomSubject("书法");
    const ExamKind weekly = StudentStore::shared().addCustomExamKind("周练");
    // Both flags are atomic because the two threads share them: the main thread sets stop, and the
    // importer adds to wrong.
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::thread importer([&] {
        while (!stop) {
            // A refresh must never expose a half-filled cache. In such a gap the name would match
            // other or the title would fall back to the general one, and either counts as wrong.
            if (SubjectCatalog::match("书法") != calligraphy || ExamKindCatalog::match("周练") != weekly
                || SubjectCatalog::title(calligraphy.code()) != "书法") {
                ++wrong;
            }
            GuardianRelationCatalog::match("舅舅");
        }
    });
    // Each round rebuilds two caches and then reads from this thread as well. The results are
    // dropped, since only the overlap with the importer matters.
    for (int i = 0; i < 300; ++i) {
        SubjectCatalog::refreshCustomCache();
        ExamKindCatalog::refreshCustomCache();
        SubjectCatalog::pickerSubjects(SchoolStage::Custom);
        ExamKindCatalog::customKinds();
        GuardianRelationCatalog::pickerRelations();
    }
    // This has to come before join, which would otherwise wait forever. After join the importer
    // adds nothing more, so wrong is final when it is checked.
    stop = true;
    importer.join();
    EXPECT_EQ(wrong, 0);
}
