/*
 * Checks how a feature title becomes a destination, and that destinations compare and hash by kind
 * as well as title, so they can serve as keys in an unordered set.
 */
#include "shell/FeatureDestination.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace {

using Kind = FeatureDestination::Kind;

TEST(FeatureDestinationTest, TitlesMapExactly)
{
    // Two titles may share a destination, as 待办 and 待办提醒 do. Matching does not trim: 考勤 is a
    // module, while the same text with a trailing space is unknown and keeps that space.
    const QList<std::pair<QString, FeatureDestination>> cases = {
        {"首页", FeatureDestination::home()},
        {"待办", FeatureDestination::todo()},
        {"待办提醒", FeatureDestination::todo()},
        {"学生管理", FeatureDestination::students()},
        {"学生档案", FeatureDestination::students()},
        {"我的", FeatureDestination::mine()},
        {"考勤", FeatureDestination::module("考勤")},
        {"学生积分", FeatureDestination::module("学生积分")},
        {"工作留痕", FeatureDestination::module("工作留痕")},
        {"考勤 ", FeatureDestination::unknown("考勤 ")},
        {"作业", FeatureDestination::unknown("作业")},
        {"", FeatureDestination::unknown("")},
    };
    for (const auto& [title, expected] : cases) {
        EXPECT_TRUE(FeatureDestination::forTitle(title) == expected) << title.toStdString();
    }
}

TEST(FeatureDestinationTest, EqualityAndHashFollowKindAndTitle)
{
    EXPECT_FALSE(FeatureDestination::module("考勤") == FeatureDestination::unknown("考勤"));
    std::unordered_set<FeatureDestination> set{FeatureDestination::module("考勤"), FeatureDestination::home()};
    // A set lookup needs equal hashes as well as equality, so finding a separately built
    // destination checks both.
    EXPECT_EQ(set.count(FeatureDestination::forTitle("考勤")), 1u);
    EXPECT_EQ(set.count(FeatureDestination::unknown("考勤")), 0u);
    EXPECT_EQ(set.count(FeatureDestination::forTitle("首页")), 1u);
}

} // namespace
