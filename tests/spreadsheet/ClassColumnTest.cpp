/*
 * Checks how the class column of an imported sheet is matched against the name of the class being
 * imported into. A number is read out of a class name, grades are compared, and from the whole
 * column it is decided which rows belong to another class. When no row is left for this class, a
 * refusal text lists the classes the sheet does hold. The rows must be handed over together,
 * because the verdict on one row depends on the others.
 */
#include "spreadsheet/ClassColumn.h"

#include "KivoraTest.h"

#include <gtest/gtest.h>

using ClassColumnTest = KivoraTest;

// The number belongs to the first 班, so what follows it is ignored: 高一3班（原2班） gives 3 and 初一(2)班
// (3) gives 2. Full-width digits and leading zeros read as plain numbers, and a name without a
// number gives no value.
TEST_F(ClassColumnTest, AClassNameCarriesItsNumberInDigitsOrNumerals)
{
    const struct {
        QString name;
        std::optional<int> number;
    } cases[] = {
        {"初二(3)班", 3},
        {"高一（3）班", 3},
        {"高一3班", 3},
        {"3班", 3},
        {"(3)班", 3},
        {"3", 3},
        {"03班", 3},
        {"三班", 3},
        {"高一三班", 3},
        {"高一二十班", 20},
        {"三年级二班", 2},
        {"十班", 10},
        {"十二班", 12},
        {"二十三班", 23},
        {"2024级7班", 7},
        {"高一（１２）班", 12},
        // A spreadsheet program's copy of a sheet, or a version of it.
        {"高一3班 (2)", 3},
        {"高一3班(2)", 3},
        {"3班成绩 (2)", 3},
        {"3班 (2)", 3},
        {"高一3班（原2班）", 3},
        {"初一(2)班 (3)", 2},
        // The grade's numeral before the class's.
        {"高二十班", 10},
        {"高二十二班", 12},
        {"初三十一班", 11},
        {"高三班", 3},
        {"实验班", std::nullopt},
        {"默认班级", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassColumn::classNumber(c.name), c.number) << c.name.toStdString();
    }
}

// Which rows of a whole grade's sheet are this class's: "x" marks a row of
// another class.
TEST_F(ClassColumnTest, RowsOfThisClassByNameOrElseByNumber)
{
    const struct {
        const char* name;
        QString className;
        QStringList classes;
        QString others;
    } cases[] = {
        {"the name in other widths and spacing",
         "高一(3)班",
         {"高一（3）班", " 高一 ( 3 ) 班", "高一(4)班"},
         "..x"},
        {"the name wins over the number", "3班", {"3班", "高二3班", "1班"}, ".xx"},
        {"an empty cell is this class's", "3班", {"", "3班", "1班"}, "..x"},
        {"the number when no row has the name", "三班", {"1班", "3班", "(2)班"}, "x.x"},
        {"a number two classes share decides nothing", "三班", {"高一(3)班", "高二(3)班"}, "xx"},
        {"a class without a number beside it", "三班", {"3班", "实验班"}, "xx"},
        {"a class without a number of its own", "默认班级", {"1班", "2班"}, "xx"},
        {"an empty cell under a filled one is of the class above",
         "3班",
         {"1班", "", "3班", "", "（1）班", ""},
         "xx..xx"},
        {"the number of another grade", "高三(3)班", {"初三(3)班", "高三(1)班"}, "xx"},
        {"the same grade written otherwise", "初三(3)班", {"九年级3班", "初三(1)班"}, ".x"},
        {"the year a cohort came in", "2024级(3)班", {"2023级3班", "2024级3班"}, "x."},
        {"a repeated heading names no class", "三班", {"3班", "班级", "1班"}, "..x"},
    };
    for (const auto& c : cases) {
        // A filled second cell keeps a row from being blank when its class cell is empty.
        // Numbering starts at 2, as under a header in row 1.
        QList<NumberedRow> rows;
        for (const QString& cell : c.classes) {
            rows.append({int(rows.size()) + 2, {cell, QStringLiteral("张三")}});
        }
        // The column is judged as a whole before a row is asked about. With 3班 as the class, a row
        // that reads 3班 settles the match by name, so 高二3班 is another class although its number is
        // 3 too.
        const ClassColumn column = ClassColumn::ofClass(c.className, 0, rows);
        QString others;
        for (const NumberedRow& row : rows) {
            others += column.isOtherClass(row) ? u'x' : u'.';
        }
        EXPECT_EQ(others, c.others) << c.name;
        // The sheet counts as holding other classes only when no row got a dot, for example "xx"
        // but not "..x".
        EXPECT_EQ(column.holdsOtherClassesOnly(), !c.others.contains(u'.')) << c.name;
    }
    // Without a class column there is nothing to tell rows apart by, so even a row reading 1班 is
    // not taken for another class.
    const ClassColumn none = ClassColumn::ofClass("默认班级", std::nullopt, {{2, {"1班"}}});
    EXPECT_FALSE(none.isOtherClass({2, {"1班"}}));
    EXPECT_FALSE(none.holdsOtherClassesOnly());
}

// 初三 and 九年级 name one grade, as do 高一 and 十年级. A cohort year and a grade name cannot be compared,
// so 2024级3班 agrees with 初一3班, while two different years disagree. A name without a grade agrees
// with 高三.
TEST_F(ClassColumnTest, GradesAgreeUnlessBothNamesCarryDifferentOnes)
{
    const struct {
        QString name;
        QString other;
        bool same;
    } cases[] = {
        {"初三(3)班", "高三(3)班", false},      {"初三(3)班", "九年级(3)班", true},
        {"初一3班", "七年级3班", true},         {"高一（3）班", "高1(3)班", true},
        {"高一3班", "十年级3班", true},         {"高二3班", "高一三班", false},
        {"三年级二班", "三年级(2)班", true},    {"三年级二班", "初三2班", false},
        {"2024级3班", "2023级3班", false},      {"2024级3班", "初一3班", true},
        {"高2024级3班", "高2024级(3)班", true}, {"3班", "高三(3)班", true},
        {"2027届3班", "2026届3班", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassColumn::sameGrade(c.name, c.other), c.same)
            << c.name.toStdString() << " " << c.other.toStdString();
    }
}

TEST_F(ClassColumnTest, TheRefusalNamesTheSheetsClassesAndThisOne)
{
    QList<NumberedRow> rows;
    for (int number = 1; number <= 10; ++number) {
        // Each class is added in two spellings, with and without a space, so the refusal has to
        // count them as one.
        rows.append({number + 1, {QStringLiteral("%1班").arg(number)}});
        rows.append({number + 1, {QStringLiteral("%1 班").arg(number)}});
    }
    // The first six rows are three classes in two spellings each, so three names are expected.
    EXPECT_EQ(ClassColumn::ofClass("默认班级", 0, rows.mid(0, 6)).otherClassesRefusal("成绩"),
              "表中是 1班、2班、3班 的成绩，本班名为「默认班级」。"
              "请在「我的」→「编辑当前班级」中把班级名称改为表中的班级名后再导入。");
    // Twenty rows make ten classes. The message names the first eight and then gives the total.
    EXPECT_EQ(ClassColumn::ofClass("默认班级", 0, rows).otherClassesRefusal("学生"),
              "表中是 1班、2班、3班、4班、5班、6班、7班、8班 等 10 个班级 的学生，本班名为「默认班级」。"
              "请在「我的」→「编辑当前班级」中把班级名称改为表中的班级名后再导入。");
}
