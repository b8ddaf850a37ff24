#pragma once

#include "storage/PerStudentRecord.h"
#include "storage/StoredCodes.h"
#include "storage/StoredTitles.h"

#include <QString>
#include <optional>

enum class BloodType { Unknown, A, B, AB, O };

template <>
struct StoredCodes<BloodType> {
    static constexpr std::pair<BloodType, const char*> table[] = {
        {BloodType::Unknown, "unknown"}, {BloodType::A, "a"},  {BloodType::B, "b"},
        {BloodType::AB, "ab"},           {BloodType::O, "o"},
    };
};

template <>
struct StoredTitles<BloodType> {
    static constexpr std::pair<BloodType, const char*> table[] = {
        {BloodType::Unknown, "未填写"}, {BloodType::A, "A 型"}, {BloodType::B, "B 型"},
        {BloodType::AB, "AB 型"},       {BloodType::O, "O 型"},
    };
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
