#pragma once

#include "storage/PerStudentRecord.h"
#include "storage/StoredCodes.h"
#include "storage/StoredTitles.h"

#include <QString>
#include <optional>

enum class TriState { Unknown, Yes, No };

template <>
struct StoredCodes<TriState> {
    static constexpr std::pair<TriState, const char*> table[] = {
        {TriState::Unknown, "unknown"},
        {TriState::Yes, "yes"},
        {TriState::No, "no"},
    };
};

template <>
struct StoredTitles<TriState> {
    static constexpr std::pair<TriState, const char*> table[] = {
        {TriState::Unknown, "未填写"},
        {TriState::Yes, "是"},
        {TriState::No, "否"},
    };
};

enum class ResidenceType { Unknown, Day, Boarding };

template <>
struct StoredCodes<ResidenceType> {
    static constexpr std::pair<ResidenceType, const char*> table[] = {
        {ResidenceType::Unknown, "unknown"},
        {ResidenceType::Day, "day"},
        {ResidenceType::Boarding, "boarding"},
    };
};

template <>
struct StoredTitles<ResidenceType> {
    static constexpr std::pair<ResidenceType, const char*> table[] = {
        {ResidenceType::Unknown, "未填写"},
        {ResidenceType::Day, "走读"},
        {ResidenceType::Boarding, "寄宿"},
    };
};

// The codes keep their inner capitals.
enum class CommuteMode { Unknown, ParentPickup, SelfReturn, SchoolBus, Transit, Other };

template <>
struct StoredCodes<CommuteMode> {
    static constexpr std::pair<CommuteMode, const char*> table[] = {
        {CommuteMode::Unknown, "unknown"},        {CommuteMode::ParentPickup, "parentPickup"},
        {CommuteMode::SelfReturn, "selfReturn"},  {CommuteMode::SchoolBus, "schoolBus"},
        {CommuteMode::Transit, "transit"},        {CommuteMode::Other, "other"},
    };
};

template <>
struct StoredTitles<CommuteMode> {
    static constexpr std::pair<CommuteMode, const char*> table[] = {
        {CommuteMode::Unknown, "未填写"},     {CommuteMode::ParentPickup, "家长接送"},
        {CommuteMode::SelfReturn, "自行回家"}, {CommuteMode::SchoolBus, "校车"},
        {CommuteMode::Transit, "公交/地铁"},   {CommuteMode::Other, "其他"},
    };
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
