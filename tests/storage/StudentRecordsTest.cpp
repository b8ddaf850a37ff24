/*
 * Checks the student record types and their enumerations without a database: what a blank record
 * starts with, when a health or residence record counts as empty, how the dormitory summary is put
 * together, and how cases map to stored codes and titles. The tests build records with blank() or
 * by listing their fields, change single fields and compare the results. No test leaves state
 * behind for another.
 */
#include "storage/GuardianRecord.h"
#include "storage/HealthRecord.h"
#include "storage/ResidenceRecord.h"
#include "storage/StudentCustomField.h"
#include "storage/StudentCustomValue.h"
#include "storage/StudentProfile.h"
#include "KivoraTest.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Checks the shape only: 8, 4, 4, 4 and 12 lower-case hexadecimal digits joined by hyphens. An id
// in braces, as QUuid writes by default, does not match, because the pattern must start at the
// first digit.
bool isLowerCaseUuid(const QString& id)
{
    static const QRegularExpression shape("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    return shape.match(id).hasMatch();
}

} // namespace

TEST(StudentRecordsTest, BlankRecordsStartAsNewUnsyncedRows)
{
    const StudentProfile profile = StudentProfile::blank("class-1");
    EXPECT_TRUE(isLowerCaseUuid(profile.localId));
    EXPECT_EQ(profile.ownerUserId, "class-1");
    EXPECT_EQ(profile.gender, Gender::Male);
    EXPECT_EQ(profile.ethnicity, "汉族");
    EXPECT_TRUE(profile.name.isEmpty() && profile.studentNo.isEmpty() && profile.familySituations.isEmpty());
    // These are tested for presence, so an optional that holds an empty text would fail here.
    EXPECT_FALSE(profile.serverId || profile.birthday || profile.idCard || profile.deletedAt);
    EXPECT_EQ(profile.syncStatus, SyncStatus::PendingCreate);
    EXPECT_EQ(profile.syncVersion, 0);
    EXPECT_GT(profile.createdAt, 0);
    // Both stamps have to come from one clock reading; two readings could fall on either side of a
    // tick and differ.
    EXPECT_EQ(profile.createdAt, profile.updatedAt);

    const GuardianRecord guardian = GuardianRecord::blank(profile.localId, 3);
    EXPECT_EQ(guardian.relation, GuardianRelation::father());
    EXPECT_EQ(guardian.sortOrder, 3);
    EXPECT_EQ(guardian.studentLocalId, profile.localId);
    EXPECT_EQ(guardian.syncVersion, 0);
    EXPECT_EQ(guardian.createdAt, guardian.updatedAt);

    EXPECT_TRUE(HealthRecord::blank(profile.localId).isEmpty());
    EXPECT_TRUE(ResidenceRecord::blank(profile.localId).isEmpty());

    const StudentCustomField field = StudentCustomField::blank("class-1", " 特长 ", 2);
    // The title is kept with its spaces, so trimming is not the job of blank(). A custom field
    // also starts at sync version 1, where a profile and a guardian start at 0.
    EXPECT_EQ(field.title, " 特长 ");
    EXPECT_EQ(field.syncVersion, 1);
    EXPECT_EQ(field.syncStatus, SyncStatus::PendingCreate);
}

TEST(StudentRecordsTest, BlankRecordsMadeTogetherHaveDifferentIds)
{
    // The set drops repeats, so 200 rounds of two ids reach 400 only if no id recurs, within one
    // record type or across the two.
    QSet<QString> ids;
    for (int i = 0; i < 200; ++i) {
        ids.insert(StudentProfile::blank("c").localId);
        ids.insert(HealthRecord::blank("s").localId);
    }
    EXPECT_EQ(ids.size(), 400);
}

TEST(StudentRecordsTest, EmptinessDoesNotTrimTexts)
{
    HealthRecord health = HealthRecord::blank("s");
    // An empty text counts as nothing entered, while a single space or line break counts as
    // content.
    health.allergies = QString();
    EXPECT_TRUE(health.isEmpty());
    health.notes = " ";
    EXPECT_FALSE(health.isEmpty());
    health = HealthRecord::blank("s");
    health.bloodType = BloodType::O;
    EXPECT_FALSE(health.isEmpty());

    ResidenceRecord residence = ResidenceRecord::blank("s");
    residence.dormRoom = QString();
    EXPECT_TRUE(residence.isEmpty());
    // No is an answer, not a missing one, so it makes the record non-empty.
    residence.eveningStudy = TriState::No;
    EXPECT_FALSE(residence.isEmpty());
    residence = ResidenceRecord::blank("s");
    residence.bedNo = "\n";
    EXPECT_FALSE(residence.isEmpty());
}

TEST(StudentRecordsTest, DormSummaryOfBoardersOnly)
{
    using Opt = std::optional<QString>;
    // Parts are trimmed, blank ones dropped and the rest joined by one space: " 3号楼 ", "" and " 5"
    // give "3号楼 5床". The bed gets the suffix 床 unless it already carries it, as "1 号床" does. With
    // no part left, or for anyone but a boarder, the result is absent rather than an empty text.
    const struct {
        ResidenceType type;
        Opt building, room, bed;
        Opt expected;
    } cases[] = {
        {ResidenceType::Boarding, "3号楼", "402", "2", "3号楼 402 2床"},
        {ResidenceType::Boarding, {}, "402", {}, "402"},
        {ResidenceType::Boarding, " 3号楼 ", "", " 5", "3号楼 5床"},
        {ResidenceType::Boarding, "3号楼", "402", "1 号床", "3号楼 402 1 号床"},
        {ResidenceType::Boarding, {}, {}, " 上铺 ", "上铺床"},
        {ResidenceType::Boarding, "3号楼", {}, "  ", "3号楼"},
        {ResidenceType::Boarding, {}, {}, {}, {}},
        {ResidenceType::Boarding, "  ", "\n", {}, {}},
        {ResidenceType::Day, "3号楼", "402", "2", {}},
        {ResidenceType::Unknown, "3号楼", {}, {}, {}},
    };
    for (const auto& c : cases) {
        ResidenceRecord record = ResidenceRecord::blank("s");
        record.residenceType = c.type;
        record.dormBuilding = c.building;
        record.dormRoom = c.room;
        record.bedNo = c.bed;
        EXPECT_EQ(record.dormSummary(), c.expected) << c.expected.value_or("<none>").toStdString();
    }
}

TEST(StudentRecordsTest, EnumerationsMapTheirStoredCodesExactly)
{
    EXPECT_EQ(allCases<CommuteMode>().size(), 6);
    // The code styles differ by enumeration: family situations use underscores, commute modes use
    // inner capitals. No single rule derives a code from its case name, and the other style is
    // refused below.
    EXPECT_EQ(storedCode(FamilySituation::SingleParent), "single_parent");
    EXPECT_EQ(storedCode(CommuteMode::ParentPickup), "parentPickup");
    EXPECT_EQ(storedCode(BloodType::AB), "ab");
    EXPECT_EQ(fromStoredCode<FamilySituation>("left_behind"), FamilySituation::LeftBehind);
    EXPECT_EQ(fromStoredCode<ResidenceType>("boarding"), ResidenceType::Boarding);
    EXPECT_EQ(fromStoredCode<TriState>("yes"), TriState::Yes);
    EXPECT_EQ(fromStoredCode<Gender>("female"), Gender::Female);

    // Reading a code neither folds case nor trims; a text that is not exactly a code gives no
    // case.
    EXPECT_EQ(fromStoredCode<Gender>("Female"), std::nullopt);
    EXPECT_EQ(fromStoredCode<Gender>(" female"), std::nullopt);
    EXPECT_EQ(fromStoredCode<BloodType>("AB"), std::nullopt);
    EXPECT_EQ(fromStoredCode<CommuteMode>("parent_pickup"), std::nullopt);
    EXPECT_EQ(fromStoredCode<FamilySituation>("singleParent"), std::nullopt);

    // The value is wrapped in an array because a QJsonDocument holds an array or an object at its
    // top level, not a bare string.
    EXPECT_EQ(QJsonDocument(QJsonArray{codeToJson(CommuteMode::SelfReturn)}).toJson(QJsonDocument::Compact),
              "[\"selfReturn\"]");
    EXPECT_EQ(codeFromJson<CommuteMode>(QJsonValue("schoolBus")), CommuteMode::SchoolBus);
    // A JSON number is not taken as a position in the enumeration.
    EXPECT_EQ(codeFromJson<CommuteMode>(QJsonValue(3)), std::nullopt);
}

TEST(StudentRecordsTest, CustomRecordsCompareEveryField)
{
    StudentCustomValue value{"v1", "c1", "s1", "f1", "篮球", 10, 20, {}, SyncStatus::PendingCreate, 1};
    StudentCustomValue later = value;
    EXPECT_EQ(value, later);
    later.updatedAt = 21;
    EXPECT_NE(value, later);
    // Starting again from the original leaves just one field different, so each inequality is owed
    // to that field alone.
    later = value;
    later.syncStatus = SyncStatus::Synced;
    EXPECT_NE(value, later);
    later = value;
    // The letter é is written once as e plus a combining accent and once as a single character.
    // The code units differ, so a plain QString comparison would call them unequal, yet the
    // records must compare equal.
    later.value = QString::fromUtf16(u"e\u0301");
    value.value = QString::fromUtf16(u"\u00E9");
    EXPECT_EQ(value, later);

    StudentCustomField field = StudentCustomField::blank("c1", "特长", 0);
    StudentCustomField other = field;
    EXPECT_EQ(field, other);
    other.deletedAt = 5;
    EXPECT_NE(field, other);
}

// Forms list these titles in case order and read the shown title back, so a
// title that maps to the wrong case would store the wrong value.
TEST(StudentRecordsTest, TitlesFollowCaseOrderAndReadBackExactly)
{
    EXPECT_EQ(allTitles<BloodType>(), QStringList({"未填写", "A 型", "B 型", "AB 型", "O 型"}));
    EXPECT_EQ(allTitles<CommuteMode>(), QStringList({"未填写", "家长接送", "自行回家", "校车", "公交/地铁", "其他"}));
    EXPECT_EQ(allTitles<FamilySituation>(), QStringList({"单亲", "留守", "寄养", "重组家庭"}));
    EXPECT_EQ(allTitles<TriState>(), QStringList({"未填写", "是", "否"}));
    EXPECT_EQ(storedTitle(ResidenceType::Boarding), "寄宿");
    EXPECT_EQ(caseTitled<CommuteMode>("公交/地铁"), CommuteMode::Transit);
    EXPECT_EQ(caseTitled<BloodType>("AB 型"), BloodType::AB);
    // Near misses must not match: "AB型" lacks the space, "公交" is only the start of a title, and
    // "single_parent" is a stored code rather than a title.
    for (const char* other : {"AB型", "公交", "", "single_parent"}) {
        EXPECT_FALSE(caseTitled<BloodType>(QString::fromUtf8(other))) << other;
        EXPECT_FALSE(caseTitled<CommuteMode>(QString::fromUtf8(other))) << other;
        EXPECT_FALSE(caseTitled<FamilySituation>(QString::fromUtf8(other))) << other;
    }
}
