/*
 * Checks how typed text is read as a score, and how a subject filter narrows and orders a list of
 * exams. The number cases come from a table and need no store. The filter cases run on the grades
 * fixture, so the exams have passed through the store before they are ordered. The last test
 * switches classes back and forth, because the filter is saved under a key ending in the current
 * class's id.
 */
#include "grades/GradeExamFilter.h"
#include "grades/GradeScoreText.h"
#include "GradesFixture.h"

#include <gtest/gtest.h>

TEST(GradeScoreTextTest, ReadsOnlyWholeFiniteDecimals)
{
    const struct {
        const char* typed;
        std::optional<double> read;
    } cases[] = {
        {"92,5", 92.5},
        {" 95 ", 95},
        {"1e2", 100},
        {"-10", -10},
        {"+3.", 3},
        {".5", 0.5},
        {"\n88\t", 88},
        {"95分", std::nullopt},
        {"九十", std::nullopt},
        {"9 5", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"0x10", std::nullopt},
        {"0x1p6", std::nullopt},
        {"1e999", std::nullopt},
        {"1,2,3", std::nullopt},
        {"", std::nullopt},
        {"e5", std::nullopt},
        {"８５", 85},
        {"９２．５", 92.5},
        {"－３", -3},
    };
    for (const auto& [typed, read] : cases) {
        EXPECT_EQ(GradeScoreText::number(QString::fromUtf8(typed)), read) << typed;
    }
}

class GradeExamFilterTest : public GradesFixture {};

TEST_F(GradeExamFilterTest, NewestDayFirstTitlesByNumberValueAndOneSubjectWhenFiltered)
{
    // Two exams share 2024-03-05, so their titles decide: 2 is less than 10, which puts 第2次测验
    // first, while a plain text comparison would start with 第10次测验.
    addExam("第10次测验", Subject::math(), "2024-03-05");
    addExam("期中", Subject::chinese(), "2024-04-20");
    addExam("第2次测验", Subject::chinese(), "2024-03-05");
    addExam("月考", Subject::math(), "2024-01-10");
    const QList<ScoreExam> exams = store().listExams();
    const auto titles = [](const QList<ScoreExam>& list) {
        QStringList out;
        for (const ScoreExam& exam : list) {
            out.append(exam.title);
        }
        return out;
    };
    EXPECT_EQ(titles(GradeExamFilter{}.applied(exams)), QStringList({"期中", "第2次测验", "第10次测验", "月考"}));
    EXPECT_EQ(titles(GradeExamFilter{QStringLiteral("math")}.applied(exams)), QStringList({"第10次测验", "月考"}));
}

TEST_F(GradeExamFilterTest, EachClassKeepsItsOwnFilter)
{
    GradeExamFilter::setCurrent({QStringLiteral("math")});
    EXPECT_EQ(GradeExamFilter::key(), "kivora.grade.examFilter.subject." + classId);
    const QString other = addClass("二班");
    ClassStore::shared().switchTo(other);
    EXPECT_FALSE(GradeExamFilter::current().subjectCode.has_value());
    GradeExamFilter::setCurrent({QStringLiteral("english")});
    ClassStore::shared().switchTo(classId);
    EXPECT_EQ(GradeExamFilter::current().subjectCode, "math");
    // A filter without a subject removes the saved key instead of storing an empty value under it.
    GradeExamFilter::setCurrent({});
    EXPECT_FALSE(UserDefaults::standard().contains(GradeExamFilter::key()));
}
