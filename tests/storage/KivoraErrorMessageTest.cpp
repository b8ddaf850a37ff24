/*
 * Checks the translation of raw error text into messages fit for display. Sanitize trims the text
 * and tries its rules in order: known database failures get a fixed Chinese sentence, other
 * technical text a generic one, and the rest passes through. SQLiteError keeps the raw text in
 * message() and applies a stricter version in userMessage().
 */
#include "storage/KivoraErrorMessage.h"
#include "storage/SQLiteError.h"
#include "KivoraTest.h"

#include <gtest/gtest.h>

namespace {

const QString kForeignKey = "相关数据仍被引用，无法完成操作。请先清空关联课程或记录后再试。";
const QString kNotNull = "有必填项未填写完整，请检查后重试。";
const QString kUnique = "已有重复数据，请修改后再试。";
const QString kLocalData = "本地数据异常，请尝试重启应用。";
const QString kBusy = "数据正忙，请稍后再试。";
const QString kStorage = "存储空间不足，请清理后重试。";
const QString kValidation = "数据校验未通过，请检查填写内容后再试。";
const QString kGenericEmpty = "操作失败，请稍后重试";
// Differs from the message for empty input by its closing full stop, so the two constants are not
// interchangeable.
const QString kGenericTechnical = "操作失败，请稍后重试。";

struct Case {
    QString raw;
    QString expected;
};

} // namespace

TEST(KivoraErrorMessageTest, FollowsTheOrderedRuleTable)
{
    // NOT NULL, UNIQUE and CHECK failures share the words "constraint failed", so the specific
    // rules have to win over the validation message. Case does not matter, and a technical phrase
    // wins even inside Chinese text. The word "full" alone is not enough: a full tank passes
    // through, a full disk does not.
    const Case cases[] = {
        {"", kGenericEmpty},
        {" \n\t ", kGenericEmpty},
        {"FOREIGN KEY constraint failed", kForeignKey},
        {"Foreign Key mismatch", kForeignKey},
        {"NOT NULL constraint failed: students.name", kNotNull},
        {"UNIQUE constraint failed: students.student_no", kUnique},
        {"unique index violates constraint", kUnique},
        {"no such table: foo", kLocalData},
        {"no such column: bar", kLocalData},
        {"table students has no column named x", "table students has no column named x"},
        {"database is locked", kBusy},
        {"the device is BUSY", kBusy},
        {"database or disk is full", kStorage},
        {"disk I/O error", kStorage},
        {"the tank is full", "the tank is full"},
        {"CHECK constraint failed: x > 0", kValidation},
        {"学号 foreign key 出错", kForeignKey},
        {"  该学号已存在  ", "该学号已存在"},
        {"，。", "，。"},
        {"SQLite went away", kGenericTechnical},
        {"An Exception occurred", kGenericTechnical},
        {"The file “a.xlsx” couldn’t be opened.", "The file “a.xlsx” couldn’t be opened."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KivoraErrorMessage::sanitize(c.raw), c.expected) << c.raw.toStdString();
    }
}

TEST(KivoraErrorMessageTest, IsIdempotentOnEveryFixedMessage)
{
    // A message may pass through sanitize more than once on its way up, so a fixed sentence must
    // not trigger a rule itself.
    for (const QString& message : {kForeignKey, kNotNull, kUnique, kLocalData, kBusy, kStorage, kValidation,
                                   kGenericEmpty, kGenericTechnical}) {
        EXPECT_EQ(KivoraErrorMessage::sanitize(message), message);
        EXPECT_EQ(KivoraErrorMessage::sanitize(KivoraErrorMessage::sanitize(message)), message);
    }
}

TEST(KivoraErrorMessageTest, SQLiteErrorShowsTheSanitizedMessage)
{
    const SQLiteError error(SQLiteError::Case::StepFailed, "FOREIGN KEY constraint failed");
    EXPECT_EQ(error.userMessage(), kForeignKey);
    EXPECT_EQ(error.message(), "FOREIGN KEY constraint failed");
    // The engine's own English never reaches the teacher.
    for (const QString& raw :
         {QStringLiteral("integer overflow"), QStringLiteral("table x has no column named y"), QString()}) {
        // Plain sanitize lets a "has no column named" text through, but here it becomes the
        // generic message. A null string counts as empty.
        EXPECT_EQ(SQLiteError(SQLiteError::Case::StepFailed, raw).userMessage(),
                  raw.isEmpty() ? kGenericEmpty : kGenericTechnical);
    }
}
