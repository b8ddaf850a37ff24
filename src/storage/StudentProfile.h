#pragma once

#include "storage/Gender.h"
#include "storage/CodedCases.h"
#include "storage/StoredTitles.h"
#include "storage/SyncedRecord.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// Special family circumstances; a student's list is kept joined with ",".
enum class FamilySituation { SingleParent, LeftBehind, Foster, Reconstituted };

template <>
struct StoredCodes<FamilySituation> {
    static constexpr std::array<CodedCase<FamilySituation>, 4> table{{
        {FamilySituation::SingleParent, "single_parent", "单亲"},
        {FamilySituation::LeftBehind, "left_behind", "留守"},
        {FamilySituation::Foster, "foster", "寄养"},
        {FamilySituation::Reconstituted, "reconstituted", "重组家庭"},
    }};
};

// One row of `students`, fields in column order.
struct StudentProfile : SyncedRecord {
    QString localId;
    std::optional<QString> serverId;
    QString ownerUserId;
    QString name;
    Gender gender = Gender::Male;
    // Kept as text: leading zeros and letters stay.
    QString studentNo;
    // "yyyy-MM-dd".
    std::optional<QString> birthday;
    QString ethnicity = QStringLiteral("汉族");
    std::optional<QString> idCard;
    std::optional<QString> phone;
    std::optional<QString> homeAddress;
    QList<FamilySituation> familySituations;
    std::optional<QString> familyNote;

    // A new student of the class: fresh id, created and updated now.
    static StudentProfile blank(const QString& ownerUserId);
};
