/*
 * Checks a student record and reports one problem at a time as a message for the user.
 * firstProblem goes through name, student number, identity card and guardians in that order and
 * stops at the first failure; validate turns the same result into an exception for callers that
 * are about to save.
 */
#include "storage/StudentValidation.h"

#include "storage/StudentAggregate.h"
#include "storage/StudentNumber.h"
#include "storage/StudentStoreError.h"
#include "storage/TextCleanup.h"

namespace {

// A guardian left wholly blank is accepted. Once either field is filled both are needed: a phone
// alone asks for the name, and a name alone fails the length check with 0 characters.
std::optional<QString> guardianProblem(const GuardianRecord& guardian)
{
    const QString name = guardian.name.trimmed();
    const QString phone = guardian.phone.trimmed();
    if (name.isEmpty() && phone.isEmpty()) {
        return std::nullopt;
    }
    if (name.isEmpty()) {
        return QStringLiteral("请填写家长姓名");
    }
    // Rejects both the ASCII dot and the Chinese full stop, before the length check so that the
    // message names the real cause.
    if (phone.contains(QLatin1Char('.')) || phone.contains(QChar(0x3002))) {
        return QStringLiteral("家长电话不能包含小数点");
    }
    if (TextCleanup::characterCount(phone) < 8) {
        return QStringLiteral("请填写有效的家长联系电话");
    }
    return std::nullopt;
}

// The card is optional, so absent or empty passes. Only plain spaces are ignored: groups of 6, 8
// and 4 characters count as 18, whereas a value of nothing but spaces counts as 0 and fails.
bool idCardHasWrongLength(const std::optional<QString>& idCard)
{
    if (!idCard || idCard->isEmpty()) {
        return false;
    }
    QString compact = *idCard;
    compact.remove(QLatin1Char(' '));
    return TextCleanup::characterCount(compact) != 18;
}

} // namespace

namespace StudentValidation {

std::optional<QString> firstProblem(const StudentAggregate& aggregate)
{
    const StudentProfile& profile = aggregate.profile;
    if (profile.name.trimmed().isEmpty()) {
        return QStringLiteral("请填写学生姓名");
    }
    if (StudentNumber::cleaned(profile.studentNo).isEmpty()) {
        return QStringLiteral("请填写学号");
    }
    if (idCardHasWrongLength(profile.idCard)) {
        return QStringLiteral("身份证号需为 18 位（可不填）");
    }
    for (const GuardianRecord& guardian : aggregate.guardians) {
        // Removed guardians stay in the list with deletedAt set; their old data must not block
        // saving.
        if (guardian.deletedAt) {
            continue;
        }
        if (auto problem = guardianProblem(guardian)) {
            return problem;
        }
    }
    return std::nullopt;
}

void validate(const StudentAggregate& aggregate)
{
    if (auto problem = firstProblem(aggregate)) {
        throw StudentStoreError::invalid(*problem);
    }
}

} // namespace StudentValidation
