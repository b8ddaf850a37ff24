/*
 * Checks how a birthday and a gender are read from 18-character identity numbers, and which inputs
 * give neither. Most numbers are built from 17 digits by a helper that appends the matching check
 * character, so a rejection can only come from the part under test.
 */
#include "storage/ChineseIdCard.h"
#include "KivoraTest.h"

#include <gtest/gtest.h>

namespace {

// Check characters computed with the national weighting; 1231 ends in a digit, 108X in X.
const QString kValid = "110105201207091231";

// Multiplies each digit by its weight and uses the sum modulo 11 as an index into the check
// characters. For 11010520120709123 the sum is 187, remainder 0, giving 1; with the ending 108 it
// is 189, remainder 2, giving X. The input must hold at least 17 digits.
QString withCheckCharacter(const QString& first17)
{
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i) {
        sum += first17.at(i).digitValue() * weights[i];
    }
    return first17 + QLatin1Char("10X98765432"[sum % 11]);
}

} // namespace

TEST(ChineseIdCardTest, ReadsBirthdayFromValidNumbers)
{
    EXPECT_EQ(ChineseIdCard::birthday(kValid), "2012-07-09");
    EXPECT_EQ(ChineseIdCard::birthday("  110105 20120709 1231\n"), "2012-07-09");
    EXPECT_EQ(ChineseIdCard::birthday("11010520120709108x"), "2012-07-09");
    EXPECT_EQ(ChineseIdCard::birthday(withCheckCharacter("11010520000229123")), "2000-02-29");
    // 31 December of the running year is accepted even while it lies ahead: the upper limit is the
    // year, not today's date.
    const QString thisYear = QString::number(QDate::currentDate().year());
    EXPECT_EQ(ChineseIdCard::birthday(withCheckCharacter("110105" + thisYear + "1231123")), thisYear + "-12-31");
}

TEST(ChineseIdCardTest, RejectsNumbersThatCannotBeRight)
{
    const QString nextYear = QString::number(QDate::currentDate().year() + 1);
    const QList<std::optional<QString>> rejected = {
        std::nullopt,
        QString(),
        "110105120709123",                          // 15 characters
        "110105201207091232",                       // wrong check character
        "1101052012A7091231",                       // letter in the date part
        "110105２０１２07091231",                   // full-width digits
        withCheckCharacter("11010519000229123"),    // 1900 was no leap year
        withCheckCharacter("11010518991231123"),    // before 1900
        withCheckCharacter("110105" + nextYear + "0101123"),
        withCheckCharacter("11010520120230123"),    // no 30 February
    };
    for (const auto& number : rejected) {
        EXPECT_EQ(ChineseIdCard::birthday(number), std::nullopt) << number.value_or("<none>").toStdString();
    }
}

// An odd 17th digit means male and an even one female: the ending 120 has 0 there, 127 has 7.
TEST(ChineseIdCardTest, GenderComesFromThe17thDigit)
{
    EXPECT_EQ(ChineseIdCard::gender(withCheckCharacter("11010520120709120")), Gender::Female);
    EXPECT_EQ(ChineseIdCard::gender(withCheckCharacter("11010520120709127")), Gender::Male);
    EXPECT_EQ(ChineseIdCard::gender("11010520120709108x"), Gender::Female);
    // An impossible birthday does not hide the gender.
    EXPECT_EQ(ChineseIdCard::gender(withCheckCharacter("11010519000229123")), Gender::Male);
    // A missing check character, a letter in the 17th place and a wrong check character each leave
    // the gender unknown.
    EXPECT_EQ(ChineseIdCard::gender("11010520120709123"), std::nullopt);
    EXPECT_EQ(ChineseIdCard::gender("1101052012070912A1"), std::nullopt);
    EXPECT_EQ(ChineseIdCard::gender("110105201207091232"), std::nullopt);
}
