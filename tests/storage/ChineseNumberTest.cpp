/*
 * Checks the reading of Chinese numerals from 0 to 99 and of typed numbers, where text that is not
 * wholly a number gives no value instead of a partial one.
 */
#include "storage/ChineseNumber.h"

#include <gtest/gtest.h>

TEST(ChineseNumberTest, ReadsNumeralsUpToNinetyNine)
{
    const struct {
        QString text;
        std::optional<int> value;
    } cases[] = {
        {"零", 0},      {"两", 2},      {"七", 7},      {"十", 10},      {"十五", 15},
        {"二十", 20},   {"二十三", 23}, {"九十九", 99}, {"一十", 10},    {"", {}},
        {"七八", {}},   {"十十", {}},   {"十五六", {}}, {"二十三四", {}},
        // Every digit counts: a run of them before 十 names no number.
        {"一二十", {}}, {"二三十", {}}, {"一二十三", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChineseNumber::chineseInt(c.text), c.value) << c.text.toStdString();
    }
}

TEST(ChineseNumberTest, ParsesTypedOrSpokenNumbers)
{
    // Outer blanks and a plus sign are tolerated, but a trailing unit as in 12点 makes the whole
    // text fail.
    EXPECT_EQ(ChineseNumber::parse(" 12 "), 12);
    EXPECT_EQ(ChineseNumber::parse("+3"), 3);
    EXPECT_EQ(ChineseNumber::parse(" 十二 "), 12);
    EXPECT_EQ(ChineseNumber::parse("12点"), std::nullopt);
    EXPECT_EQ(ChineseNumber::parse(""), std::nullopt);
}
