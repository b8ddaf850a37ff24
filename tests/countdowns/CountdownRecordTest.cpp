/*
 * Checks how a countdown record turns its stored date text into an occurrence, a day count and a
 * status text, and which defaults presets and blank records start with. The occurrence function
 * takes today as an argument; the other day counts read the clock, so those tests call setToday
 * before asking.
 */
#include "KivoraTest.h"
#include "countdowns/CountdownPreset.h"
#include "countdowns/CountdownRecord.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

struct OccurrenceCase {
    const char* target;
    bool yearly;
    QDate today;
    QDate expected;
};

class CountdownRecordTest : public KivoraTest {
protected:
    static void setToday(const QDate& day) { Clock::setFixed(QDateTime(day, QTime(9, 0))); }

    static CountdownRecord record(const QString& target, bool yearly)
    {
        CountdownRecord r = CountdownRecord::blank("c1", CountdownKind::Other);
        r.targetDate = target;
        r.repeatsYearly = yearly;
        return r;
    }
};

TEST_F(CountdownRecordTest, YearlyDatesMoveToTheNextAnniversaryAndLeapDaysFallBack)
{
    // From 10 March 2023 the 2023 anniversary has passed, so the next is in leap year 2024 and
    // keeps 29 February; from March 2025 it is 2026, which has no such day and gives the 28th. An
    // anniversary falling today counts as the next one. Without yearly repeat a past date stays as
    // it is.
    const OccurrenceCase cases[] = {
        {"2020-02-29", true, QDate(2023, 3, 10), QDate(2024, 2, 29)},
        {"2020-02-29", true, QDate(2025, 3, 10), QDate(2026, 2, 28)},
        {"2020-02-29", true, QDate(2023, 2, 28), QDate(2023, 2, 28)},
        {"2025-05-01", true, QDate(2024, 6, 1), QDate(2025, 5, 1)},
        {"2023-01-01", false, QDate(2024, 6, 1), QDate(2023, 1, 1)},
    };
    for (const OccurrenceCase& c : cases) {
        EXPECT_EQ(CountdownRecord::occurrence(c.target, c.yearly, c.today), c.expected) << c.target;
    }
    EXPECT_EQ(CountdownRecord::occurrence("2024/3/5", false, QDate(2024, 3, 1)), std::nullopt);
}

TEST_F(CountdownRecordTest, StatusTextsCountDaysBothWays)
{
    setToday(QDate(2024, 3, 5));
    EXPECT_EQ(record("2024-03-04", false).statusText(), "已过 1 天");
    EXPECT_EQ(record("2024-03-06", false).statusText(), "还有 1 天");
    // The 2023 date repeats yearly, so its occurrence is 5 March 2024, the day set above.
    EXPECT_EQ(record("2023-03-05", true).statusText(), "就是今天");
    EXPECT_TRUE(record("2024-03-05", false).isUpcoming());
    EXPECT_FALSE(record("2024-03-04", false).isUpcoming());
}

TEST_F(CountdownRecordTest, AnUnreadableDateIsNeverTodayNorUpcoming)
{
    setToday(QDate(2024, 3, 5));
    const CountdownRecord damaged = record("someday", false);
    EXPECT_EQ(damaged.daysRemaining(), std::nullopt);
    EXPECT_EQ(damaged.statusText(), "日期无效");
    EXPECT_FALSE(damaged.isUpcoming());
}

TEST_F(CountdownRecordTest, PresetsAndBlanks)
{
    auto preset = [](const QString& title) {
        for (const CountdownPreset& p : CountdownPreset::all()) {
            if (p.title == title) {
                return p;
            }
        }
        // ADD_FAILURE does not leave the lambda, so an empty preset follows to give the caller a
        // value.
        ADD_FAILURE() << qPrintable(title);
        return CountdownPreset{};
    };
    setToday(QDate(2024, 10, 1));
    // On the holiday itself the preset still means today; one day later it moves on to next year.
    EXPECT_EQ(preset("国庆").makeRecord("c1").targetDate, "2024-10-01");
    setToday(QDate(2024, 10, 2));
    EXPECT_EQ(preset("国庆").makeRecord("c1").targetDate, "2025-10-01");
    // The clock still stands at 2 October, and the exam lands 30 days later.
    const CountdownRecord exam = preset("期末考试").makeRecord("c1");
    EXPECT_EQ(exam.targetDate, "2024-11-01");
    EXPECT_FALSE(exam.repeatsYearly);
    EXPECT_EQ(exam.kind, CountdownKind::Exam);

    for (CountdownKind kind : {CountdownKind::Exam, CountdownKind::Holiday, CountdownKind::Activity,
                               CountdownKind::Birthday, CountdownKind::School, CountdownKind::Other}) {
        const bool yearly = kind == CountdownKind::Holiday || kind == CountdownKind::Birthday;
        EXPECT_EQ(CountdownRecord::blank("c1", kind).repeatsYearly, yearly) << countdownKindTitle(kind).toStdString();
    }
    // An unknown code gives no kind instead of falling back to a default.
    EXPECT_EQ(fromStoredCode<CountdownKind>("Exam"), std::nullopt);
}

} // namespace
