#include "storage/StudentNumberIndex.h"

#include <gtest/gtest.h>

// A number differs from a stored one only by leading zeros: that student's,
// unless the exact number or a second such student makes it another's.
TEST(StudentNumberIndexTest, LeadingZerosAsideANumberNamesOneStudent)
{
    StudentNumberIndex index;
    index.add("02024030101", "li");
    index.add("0101", "wang");
    index.add("101", "zhang");
    index.add("0", "zero");
    index.add("", "none");
    const struct {
        QString number;
        std::optional<QString> student;
    } cases[] = {
        {"02024030101", "li"}, {"2024030101", "li"}, {"002024030101", "li"},
        {"0101", "wang"},      {"101", "zhang"},     {"00101", std::nullopt},
        {"000", "zero"},       {"", std::nullopt},   {"2024030102", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(index.find(c.number), c.student) << c.number.toStdString();
    }
}
