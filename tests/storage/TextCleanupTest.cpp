#include "storage/TextCleanup.h"

#include "InvisibleCharacters.h"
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

// What makes an emoji one stays; the same characters elsewhere go.
TEST(TextCleanupTest, InvisibleCharactersLeaveButEmojiKeepTheirs)
{
    const QString england =
        QString::fromUtf16(u"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F");
    const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString heart = QString::fromUtf16(u"\u2764\uFE0F");
    const struct {
        QString raw;
        QString expected;
        TextCleanup::LineBreaks lineBreaks = TextCleanup::LineBreaks::drop;
    } cases[] = {
        {QString::fromUtf16(u"\u3164\u5F20\uFFA0\u4E09\u115F\u1160"), "张三"},
        {QString::fromUtf16(u"e\u034F\u180E\u2028\u2029x"), "ex"},
        {QString::fromUtf16(u"old\u206A000001"), "old000001"},
        {QString::fromUtf16(u"\u17B4\u5F20\u17B5\uFFF9\u4E09\uFFFB\U0001D173\U0001D17A"), "张三"},
        {QString::fromUtf16(u"\u54C1\U000E0041\U000E007F\u5FB7\U000E0000"), "品德"},
        // The rest of what Unicode sets aside to show nothing: the Mongolian free variation
        // selectors, the shorthand format controls and the code points kept for more.
        {QString::fromUtf16(u"2024\u180B001\u180C\u180D\u180F"), "2024001"},
        {QString::fromUtf16(u"old\u2065000\uFFF0001\uFFF8"), "old000001"},
        {QString::fromUtf16(u"\U0001BCA0\u5F20\U0001BCA3\u4E09\U000E0080\U000E01F0\U000E0FFF"), "张三"},
        {family + heart + england, family + heart + england},
        {"A" + england + "B", "A" + england + "B"},
        // Joined to an arrow or a square of the symbol blocks: a shaking head, a black cat; a
        // plain arrow is no emoji.
        {QString::fromUtf16(u"\U0001F642\u200D\u2194\uFE0F\U0001F408\u200D\u2B1B"),
         QString::fromUtf16(u"\U0001F642\u200D\u2194\uFE0F\U0001F408\u200D\u2B1B")},
        {QString::fromUtf16(u"\u2190\u200D\u2B1B"), QString::fromUtf16(u"\u2190\u2B1B")},
        // Tags after the flag without the cancel tag, or after another emoji, are no flag.
        {QString::fromUtf16(u"\U0001F3F4\U000E0067\U000E0062"), QString::fromUtf16(u"\U0001F3F4")},
        {QString::fromUtf16(u"\U0001F600\U000E0067\U000E007F"), QString::fromUtf16(u"\U0001F600")},
        {QString::fromUtf16(u"\u200D\U0001F467"), QString::fromUtf16(u"\U0001F467")},
        {QString::fromUtf16(u"\u7B2C\u4E00\u884C\u2028\u7B2C\u4E8C\u884C\u2029\u5B8C\t\u200B"),
         QString::fromUtf16(u"\u7B2C\u4E00\u884C\n\u7B2C\u4E8C\u884C\n\u5B8C\t"),
         TextCleanup::LineBreaks::keep},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextCleanup::withoutInvisible(c.raw, c.lineBreaks), c.expected) << c.raw.toStdString();
    }
    EXPECT_EQ(TextCleanup::cleanedName(QString::fromUtf16(u" \u3164\u9ED8\u8BA4\u73ED\u7EA7\u200B\u3000")),
              "默认班级");
}

// A variation selector chooses a form of the character before it; where that
// character has none to choose (a Latin letter, a digit outside a keycap,
// nothing at all) it shows nothing and goes, so old\uFE0F000001 is old000001.
TEST(TextCleanupTest, VariationSelectorsStayOnlyWhereTheyVarySomething)
{
    const struct {
        QString raw;
        QString expected;
    } cases[] = {
        {QString::fromUtf16(u"old\uFE0F000001"), "old000001"},
        {QString::fromUtf16(u"2024\uFE00001"), "2024001"},
        {QString::fromUtf16(u"old\U000E0100000001"), "old000001"},
        {QString::fromUtf16(u"\uFE0F\u738B\u82B3"), QString::fromUtf16(u"\u738B\u82B3")},
        {QString::fromUtf16(u"\u738B \uFE0E\u82B3"), QString::fromUtf16(u"\u738B \u82B3")},
        {QString::fromUtf16(u"1\uFE0F"), "1"},
        {QString::fromUtf16(u"\u2268\U000E0100"), QString::fromUtf16(u"\u2268")},
        // A second selector varies nothing, nor one after a subdivision flag; the joiner after a
        // lone one joins nothing.
        {QString::fromUtf16(u"\u2764\uFE0F\uFE0F"), QString::fromUtf16(u"\u2764\uFE0F")},
        {QString::fromUtf16(
             u"\U0001F600\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F\uFE0F"),
         QString::fromUtf16(
             u"\U0001F600\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F")},
        {QString::fromUtf16(u"a\uFE0F\u200D\U0001F600"), QString::fromUtf16(u"a\U0001F600")},
        // What they do vary stays: an emoji's look, a keycap, a Han glyph, a symbol's form.
        {QString::fromUtf16(u"\u2764\uFE0F\u200D\U0001F525"),
         QString::fromUtf16(u"\u2764\uFE0F\u200D\U0001F525")},
        {QString::fromUtf16(u"\u263A\uFE0E"), QString::fromUtf16(u"\u263A\uFE0E")},
        {QString::fromUtf16(u"1\uFE0F\u20E3\u73ED"), QString::fromUtf16(u"1\uFE0F\u20E3\u73ED")},
        {QString::fromUtf16(u"\u845B\U000E0100\u82B3"), QString::fromUtf16(u"\u845B\U000E0100\u82B3")},
        {QString::fromUtf16(u"\u3402\U000E0100"), QString::fromUtf16(u"\u3402\U000E0100")},
        {QString::fromUtf16(u"\u8FBB\u200B\U000E0101"), QString::fromUtf16(u"\u8FBB\U000E0101")},
        {QString::fromUtf16(u"\u2268\uFE00"), QString::fromUtf16(u"\u2268\uFE00")},
        // A Mongolian letter takes its free variation selector.
        {QString::fromUtf16(u"\u1820\u180B\u1828"), QString::fromUtf16(u"\u1820\u180B\u1828")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextCleanup::withoutInvisible(c.raw), c.expected) << c.raw.toStdString();
        EXPECT_EQ(TextCleanup::withoutInvisible(c.expected), c.expected) << c.raw.toStdString();
    }
    EXPECT_EQ(TextCleanup::compacted(QString::fromUtf16(u" old\uFE0F 0001")), "old0001");
    // After a line break that parted two lines it varies nothing either.
    EXPECT_EQ(TextCleanup::withoutInvisible(QString::fromUtf16(u"\u738B\u2028\uFE00x"),
                                            TextCleanup::LineBreaks::keep),
              QString::fromUtf16(u"\u738B\nx"));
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

TEST(TextCleanupTest, NonemptyTrimsOrGivesNone)
{
    EXPECT_EQ(TextCleanup::nonempty(" 李 "), std::optional<QString>("李"));
    EXPECT_EQ(TextCleanup::nonempty(QString::fromUtf16(u"\u3000a b\n")), std::optional<QString>("a b"));
    EXPECT_EQ(TextCleanup::nonempty(" \n"), std::nullopt);
    EXPECT_EQ(TextCleanup::nonempty(QString()), std::nullopt);
    EXPECT_TRUE(TextCleanup::nonemptyOrNull(" ").isNull());
    // A note loses the marks a name loses, its lines kept; marks alone are blank.
    EXPECT_EQ(TextCleanup::nonempty(QString::fromUtf16(u" \u200B\u2060 ")), std::nullopt);
    EXPECT_EQ(TextCleanup::nonempty(InvisibleCharacters::scattered("实验班")),
              std::optional<QString>("实验班"));
    EXPECT_EQ(TextCleanup::nonempty(QString::fromUtf16(u"\u200B第一行\u00AD\n\u2060第二行\r\n")),
              std::optional<QString>("第一行\n第二行"));
}

TEST(TextCleanupTest, FirstCharactersCountsWhatAPersonSees)
{
    const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    EXPECT_EQ(TextCleanup::firstCharacters("张小明同学", 4), "张小明同");
    EXPECT_EQ(TextCleanup::firstCharacters(family + "ab", 2), family + "a");
    EXPECT_EQ(TextCleanup::firstCharacters("ab", 5), "ab");
    EXPECT_EQ(TextCleanup::firstCharacters("ab", 0), "");
}

TEST(TextCleanupTest, TypedInteger)
{
    const struct {
        QString text;
        std::optional<qint64> value;
    } cases[] = {
        {" 7 ", 7},     {"+3", 3},   {"-2", -2},       {"007", 7},        {"9223372036854775807", 9223372036854775807LL},
        {"2.5", {}},    {"3分", {}}, {"--2", {}},      {"", {}},          {"12345678901234567890", {}},
        {"+", {}},      {"-", {}},   {QString::fromUtf16(u"\uFF13"), {}}, {"1 2", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextCleanup::typedInteger(c.text), c.value) << c.text.toStdString();
    }
}

TEST(TextCleanupTest, FullWidthDigitsReadAsDigits)
{
    EXPECT_EQ(TextCleanup::asciiDigits(QString::fromUtf16(u"\uFF18\uFF15\uFF0E\uFF15")), "85.5");
    EXPECT_EQ(TextCleanup::asciiDigits(QString::fromUtf16(u"\uFF0D\uFF11\uFF0B\uFF10\uFF19")), "-1+09");
    EXPECT_EQ(TextCleanup::asciiDigits(QString::fromUtf16(u"第\uFF13排 Ａ，")),
              QString::fromUtf16(u"第3排 Ａ，"));
}
