#pragma once

#include "storage/CodedCases.h"
#include "storage/PerStudentRecord.h"
#include "storage/StoredTitles.h"

#include <QString>
#include <array>
#include <optional>

enum class TriState { Unknown, Yes, No };

template <>
struct StoredCodes<TriState> {
    static constexpr std::array<CodedCase<TriState>, 3> table{{
        {TriState::Unknown, "unknown", "未填写"},
        {TriState::Yes, "yes", "是"},
        {TriState::No, "no", "否"},
    }};
};

enum class ResidenceType { Unknown, Day, Boarding };

template <>
struct StoredCodes<ResidenceType> {
    static constexpr std::array<CodedCase<ResidenceType>, 3> table{{
        {ResidenceType::Unknown, "unknown", "未填写"},
        {ResidenceType::Day, "day", "走读"},
        {ResidenceType::Boarding, "boarding", "寄宿"},
    }};
};

// The codes keep their inner capitals.
enum class CommuteMode { Unknown, ParentPickup, SelfReturn, SchoolBus, Transit, Other };

template <>
struct StoredCodes<CommuteMode> {
    static constexpr std::array<CodedCase<CommuteMode>, 6> table{{
        {CommuteMode::Unknown, "unknown", "未填写"},
        {CommuteMode::ParentPickup, "parentPickup", "家长接送"},
        {CommuteMode::SelfReturn, "selfReturn", "自行回家"},
        {CommuteMode::SchoolBus, "schoolBus", "校车"},
        {CommuteMode::Transit, "transit", "公交/地铁"},
        {CommuteMode::Other, "other", "其他"},
    }};
};

// The one row of `student_residence` a student may have.
struct ResidenceRecord : PerStudentRecord<ResidenceRecord> {
    ResidenceType residenceType = ResidenceType::Unknown;
    std::optional<QString> dormBuilding;
    std::optional<QString> dormRoom;
    std::optional<QString> bedNo;
    TriState mealsAtSchool = TriState::Unknown;
    TriState eveningStudy = TriState::Unknown;
    CommuteMode commuteMode = CommuteMode::Unknown;
    std::optional<QString> notes;

    // Nothing recorded: every choice unknown and no text (not trimmed).
    bool isEmpty() const;
    // A boarder's place in one line, "3号楼 402 2床"; nothing for day students
    // or when no part is filled.
    std::optional<QString> dormSummary() const;
};
