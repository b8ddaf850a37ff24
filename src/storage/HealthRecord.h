#pragma once

#include "storage/CodedCases.h"
#include "storage/PerStudentRecord.h"
#include "storage/StoredTitles.h"

#include <QString>
#include <array>
#include <optional>

enum class BloodType { Unknown, A, B, AB, O };

template <>
struct StoredCodes<BloodType> {
    static constexpr std::array<CodedCase<BloodType>, 5> table{{
        {BloodType::Unknown, "unknown", "未填写"},
        {BloodType::A, "a", "A 型"},
        {BloodType::B, "b", "B 型"},
        {BloodType::AB, "ab", "AB 型"},
        {BloodType::O, "o", "O 型"},
    }};
};

// The one row of `student_health` a student may have.
struct HealthRecord : PerStudentRecord<HealthRecord> {
    BloodType bloodType = BloodType::Unknown;
    std::optional<QString> allergies;
    std::optional<QString> chronicDiseases;
    std::optional<QString> notes;

    // Nothing recorded: unknown blood type and no text (texts are not trimmed,
    // so a note of spaces counts as recorded).
    bool isEmpty() const;
};
