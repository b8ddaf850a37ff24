#include "storage/TextCleanup.h"
#include "KivoraTest.h"

#include <gtest/gtest.h>

TEST(TextCleanupTest, CompactionRemovesSpacesStarsAndInvisibles)
{
    const struct {
        QString raw;
        QString expected;
    } cases[] = {
        {" 语 文*", "语文"},
        {QString::fromUtf16(u"语文\u200B"), "语文"},
        {QString::fromUtf16(u"\uFEFF学\u200C号\u200D\u2060"), "学号"},
        {QString::fromUtf16(u"2024\u3000001\t\n"), "2024001"},
        {QString::fromUtf16(u"a\u00A0b"), "ab"},
        {"*", ""},
        {"A-1.5", "A-1.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextCleanup::compacted(c.raw), c.expected) << c.raw.toStdString();
    }
}

TEST(TextCleanupTest, CountsCharactersAsAPersonSeesThem)
{
    EXPECT_EQ(TextCleanup::characterCount(""), 0);
    EXPECT_EQ(TextCleanup::characterCount("语文"), 2);
    EXPECT_EQ(TextCleanup::characterCount(QString::fromUtf16(u"e\u0301")), 1);
    EXPECT_EQ(TextCleanup::characterCount(QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467")), 1);
    EXPECT_EQ(TextCleanup::characterCount(QString::fromUtf16(u"\U0001F1E8\U0001F1F3x")), 2);
}

TEST(TextCleanupTest, CanonicalEquivalence)
{
    EXPECT_TRUE(TextCleanup::canonicallyEqual(QString::fromUtf16(u"\u00E9"), QString::fromUtf16(u"e\u0301")));
    EXPECT_FALSE(TextCleanup::canonicallyEqual("e", QString::fromUtf16(u"\u00E9")));
}
