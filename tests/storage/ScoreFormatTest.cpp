/*
 * Checks that scores are written rounded to hundredths, without trailing zeros and with a point in
 * every locale.
 */
#include "storage/ScoreFormat.h"
#include "KivoraTest.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <clocale>

TEST(ScoreFormatTest, WritesHundredthsWithFewestDecimals)
{
    // Halves round away from zero, so 0.005 gives 0.01. A negative value that rounds to zero loses
    // its sign, and 1e19 exceeds a 64-bit signed integer.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {95, "95"},        {92.5, "92.5"},   {88.25, "88.25"}, {92.345, "92.35"}, {99.999, "100"},
        {99.996, "100"},   {0.004, "0"},     {-0.004, "0"},    {0.005, "0.01"},   {-0.5, "-0.5"},
        {-88.25, "-88.25"}, {0, "0"},        {150, "150"},     {1e19, "10000000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScoreFormat::display(c.value), QString::fromLatin1(c.expected)) << c.value;
    }
}

TEST(ScoreFormatTest, DecimalPointIgnoresTheUserLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German uses a decimal comma. Both Qt's and the C library's locale are process-wide, so they
    // are put back below.
    setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(ScoreFormat::display(92.5), "92.5");
    EXPECT_EQ(ScoreFormat::display(88.25), "88.25");
    setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(previous);
}
