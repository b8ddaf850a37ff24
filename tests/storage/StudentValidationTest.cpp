/*
 * Checks the rules a student must pass, without a store or a class. Each row of the first table
 * applies one change to a valid student and compares the first problem reported, so the order of
 * the checks is part of what is tested. The second table covers the cleanup of student numbers, on
 * which the number rule leans: a number that cleans to nothing counts as missing.
 */
#include "KivoraTest.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentNumber.h"
#include "storage/StudentValidation.h"

#include <functional>

namespace {

GuardianRecord guardian(const QString& name, const QString& phone)
{
    GuardianRecord record = GuardianRecord::blank(QStringLiteral("s"), 0);
    record.name = name;
    record.phone = phone;
    return record;
}

// The base has to pass every check by itself, or its own fault would mask the one a row
// introduces; the row named valid proves that it does. The braces follow the member order of
// StudentAggregate.
StudentAggregate validStudent()
{
    StudentAggregate aggregate{StudentProfile::blank(QStringLiteral("c")), {}, HealthRecord::blank("s"),
                               ResidenceRecord::blank("s"), {}, {}, {}, {}};
    aggregate.profile.name = QStringLiteral("张三");
    aggregate.profile.studentNo = QStringLiteral("2024001");
    return aggregate;
}

// An empty expected value means that no problem may be found; what is printed when a row fails.
struct ValidationCase {
    const char* what;
    std::function<void(StudentAggregate&)> change;
    std::optional<QString> expected;
};

} // namespace

TEST(StudentValidationTest, FirstFailedCheckInOrder)
{
    // Lengths are judged after cleaning. The id card 110101 20000101 1234 has 20 characters but 6
    // + 8 + 4 = 18 without its spaces, so it passes, while the padded phone is left with 7 digits
    // and fails.
    const std::vector<ValidationCase> cases{
        {"valid", [](StudentAggregate&) {}, std::nullopt},
        {"blank name before blank number",
         [](StudentAggregate& a) {
             // Name and number are both missing here, and only the name may be reported.
             a.profile.name = " \n";
             a.profile.studentNo = "";
         },
         QStringLiteral("请填写学生姓名")},
        {"number of spaces and stars", [](StudentAggregate& a) { a.profile.studentNo = " * "; },
         QStringLiteral("请填写学号")},
        {"number starting with a full-width stop", [](StudentAggregate& a) { a.profile.studentNo = "．5"; },
         QStringLiteral("请填写学号")},
        {"id card of 17", [](StudentAggregate& a) { a.profile.idCard = "11010120000101123"; },
         QStringLiteral("身份证号需为 18 位（可不填）")},
        {"id card of 18 with spaces", [](StudentAggregate& a) { a.profile.idCard = "110101 20000101 1234"; },
         std::nullopt},
        {"empty id card", [](StudentAggregate& a) { a.profile.idCard = ""; }, std::nullopt},
        {"guardian with only a phone", [](StudentAggregate& a) { a.guardians = {guardian("", "13800138000")}; },
         QStringLiteral("请填写家长姓名")},
        {"guardian phone with a full stop",
         [](StudentAggregate& a) { a.guardians = {guardian("张父", "138.0013800")}; },
         QStringLiteral("家长电话不能包含小数点")},
        {"guardian phone with an ideographic stop",
         [](StudentAggregate& a) { a.guardians = {guardian("张父", "138。0013800")}; },
         QStringLiteral("家长电话不能包含小数点")},
        {"guardian with only a name", [](StudentAggregate& a) { a.guardians = {guardian("张父", "")}; },
         QStringLiteral("请填写有效的家长联系电话")},
        {"short phone", [](StudentAggregate& a) { a.guardians = {guardian("张父", " 1234567 ")}; },
         QStringLiteral("请填写有效的家长联系电话")},
        {"blank guardian ignored, next checked",
         [](StudentAggregate& a) { a.guardians = {guardian(" ", " "), guardian("", "13800138000")}; },
         QStringLiteral("请填写家长姓名")},
        {"deleted guardian ignored",
         [](StudentAggregate& a) {
             // Unmarked, this guardian would fail for its missing name, as in the row with only a
             // phone.
             a.guardians = {guardian("", "13800138000")};
             a.guardians[0].deletedAt = 1;
         },
         std::nullopt},
    };
    for (const ValidationCase& c : cases) {
        // A fresh student for each row keeps one change from leaking into the next.
        StudentAggregate aggregate = validStudent();
        c.change(aggregate);
        EXPECT_EQ(StudentValidation::firstProblem(aggregate), c.expected) << c.what;
    }
}

TEST(StudentValidationTest, StudentNumberCleanup)
{
    // Everything from the first stop on is cut, not rounded, and the full-width stop counts too:
    // 2024001．5 becomes 2024001, and .5 becomes empty.
    const std::vector<std::pair<QString, QString>> cases{
        {" 2024001 ", "2024001"},
        {QStringLiteral("2024\u200B001"), "2024001"},
        {"*2024001", "2024001"},
        {"2024001.0", "2024001"},
        {QStringLiteral("2024001\uFF0E5"), "2024001"},
        {".5", ""},
        // Full-width digits are kept as typed.
        {QStringLiteral("\uFF11\uFF12"), QStringLiteral("\uFF11\uFF12")},
    };
    for (const auto& [raw, cleaned] : cases) {
        EXPECT_EQ(StudentNumber::cleaned(raw), cleaned) << raw.toStdString();
    }
}
