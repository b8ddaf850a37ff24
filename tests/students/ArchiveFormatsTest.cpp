/*
 * Tests the functions that turn records into label and value rows or lines of text, with records
 * built in memory and neither store nor screen. They fix the wording for missing data, which
 * differs by place: 未填写 for a text, 未标注 for family situations, one 住宿档案 row for an empty
 * residence. Rows are compared as pairs, or by label alone where the numbering matters.
 */
#include "StudentStoreFixture.h"
#include "storage/GuardianRecord.h"
#include "storage/ResidenceRecord.h"
#include "students/StudentArchiveCards.h"
#include "students/StudentArchiveExport.h"
#include "students/StudentArchivePoints.h"
#include "students/StudentArchiveRows.h"

#include <gtest/gtest.h>

using Row = StudentArchiveExport::Row;

namespace {

QStringList labels(const QList<Row>& rows)
{
    QStringList result;
    for (const Row& row : rows) {
        result << row.first;
    }
    return result;
}

GuardianRecord guardianNamed(const QString& name)
{
    GuardianRecord record = GuardianRecord::blank(QStringLiteral("s"), 0);
    record.name = name;
    record.phone = QStringLiteral("13800138000");
    return record;
}

} // namespace

TEST(ArchiveFormatsTest, GuardiansAreNumberedOnlyWhenThereAreSeveral)
{
    EXPECT_EQ(labels(StudentArchiveExport::guardianRows({guardianNamed("张父")})),
              QStringList({"家长姓名", "联系电话", "监护人类型"}));
    // Only the name row takes a number; the phone and type rows repeat under the same labels, so a
    // row belongs to the guardian named above it.
    EXPECT_EQ(labels(StudentArchiveExport::guardianRows({guardianNamed("张父"), guardianNamed("张母")})),
              QStringList({"家长姓名1", "联系电话", "监护人类型", "家长姓名2", "联系电话", "监护人类型"}));
    EXPECT_TRUE(StudentArchiveExport::guardianRows({}).isEmpty());
}

TEST(ArchiveFormatsTest, APhoneNeedsEightNumberCharacters)
{
    // Spaces and hyphens are dropped and a leading plus is kept, while full-width digits count and
    // come back as typed. The limit lies between 1234567, which is seven digits and gives no
    // number, and 12345678.
    const struct {
        QString text;
        std::optional<QString> number;
    } cases[] = {
        {"138-0013-8000", QString("13800138000")},
        {"+86 138 0013 8000", QString("+8613800138000")},
        {"１３８００１３８０００", QString("１３８００１３８０００")},
        {"12345", std::nullopt},
        {"1234567", std::nullopt},
        {"12345678", QString("12345678")},
        {"未填写", std::nullopt},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(StudentArchiveCards::phoneFrom(each.text), each.number) << each.text.toStdString();
    }
}

TEST(ArchiveFormatsTest, DisplayTrimsAndNamesWhatIsMissing)
{
    EXPECT_EQ(StudentArchiveExport::display(std::nullopt), "未填写");
    EXPECT_EQ(StudentArchiveExport::display(QString(" \n ")), "未填写");
    EXPECT_EQ(StudentArchiveExport::display(QString("  花粉\n")), "花粉");
    EXPECT_EQ(StudentArchiveExport::familySituationsText({}), "未标注");
    EXPECT_EQ(StudentArchiveExport::familySituationsText({FamilySituation::LeftBehind, FamilySituation::Foster}),
              "留守、寄养");
    EXPECT_EQ(StudentArchiveCards::prettyDate("2025-03-05"), "3月5日");
    EXPECT_EQ(StudentArchiveCards::prettyDate("上周"), "上周");
}

TEST(ArchiveFormatsTest, ResidenceRowsFollowTheStudentsWayOfLiving)
{
    ResidenceRecord boarder = ResidenceRecord::blank(QStringLiteral("s"));
    boarder.residenceType = ResidenceType::Boarding;
    boarder.dormBuilding = QStringLiteral("3号楼");
    boarder.bedNo = QStringLiteral("2");
    // Building and bed share one 宿舍 row for a boarder, while a day student's building has a label
    // of its own. Fields left blank give no row.
    EXPECT_EQ(StudentArchiveRows::residence(boarder), QList<Row>({{"住宿类型", "寄宿"}, {"宿舍", "3号楼 2床"}}));

    ResidenceRecord day = ResidenceRecord::blank(QStringLiteral("s"));
    day.residenceType = ResidenceType::Day;
    day.dormBuilding = QStringLiteral("3号楼");
    day.commuteMode = CommuteMode::Transit;
    day.mealsAtSchool = TriState::No;
    EXPECT_EQ(StudentArchiveRows::residence(day),
              QList<Row>({{"住宿类型", "走读"}, {"宿舍楼", "3号楼"}, {"在校就餐", "否"}, {"上下学方式", "公交/地铁"}}));

    EXPECT_EQ(StudentArchiveRows::residence(ResidenceRecord::blank(QStringLiteral("s"))),
              QList<Row>({{"住宿档案", "未填写（选填）"}}));
}

TEST(ArchiveFormatsTest, PointLinesShowPetAndTierOnlyWhenTheClassShowsThem)
{
    // Pet and tier are filled in while both switches are off, so the first expectation shows that
    // the switches hide them, not missing data. A NextLevel holds the points still to go, not the
    // threshold: with 12 points the lines say 18, not 18 - 12 = 6.
    StudentArchivePoints points;
    points.points = 12;
    points.petSpeciesTitle = QStringLiteral("小龙");
    points.stageTitle = QStringLiteral("幼崽");
    points.nextStage = StudentArchivePoints::NextLevel{18, QStringLiteral("成长")};
    points.tierTitle = QStringLiteral("青铜");
    points.nextTier = StudentArchivePoints::NextLevel{18, QStringLiteral("白银")};

    EXPECT_EQ(points.pageLines(), QStringList({"当前 12 分"}));
    points.showPet = true;
    points.showTier = true;
    EXPECT_EQ(points.pageLines(), QStringList({"当前 12 分", "小龙·幼崽（默认）  ·  距成长差 18", "青铜  ·  距白银还差 18 分"}));

    // At the top there is nothing left to reach, and an own pet loses "（默认）".
    points.customPet = true;
    points.nextStage.reset();
    points.nextTier.reset();
    EXPECT_EQ(points.pageLines(), QStringList({"当前 12 分", "小龙·幼崽", "青铜"}));
}
