#pragma once

#include "CraftedWorkbook.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

// The rows every import that writes onto the class's students must read
// alike (the three grade imports, 评语, seats, 值日, the roster): one table,
// run through each import's service. Each case's sheet holds the case's row
// (sheet row 2) over a row every import reads (孙悦, row 3), for a class of
// 王芳 2024001, 李明 2024002, 孙悦 2024003 and 刘洋 2024004, or, for the
// cases of two students of one name, a class numbered 1, 2, 3 … whose two
// 王芳 are 2 and 38.
namespace RowStudentCases {

// What a case's row means. Teachers write numbers into the 姓名 cell beside
// the name: a class number (01 李明) nobody has as 学号, which leaves a guess
// by the name; a seat number (7号刘洋), which leaves the row to the name;
// another class's 学号 (2023101 李明), which names nobody; a mark that
// tells two students of one name apart (王芳2), which decides nothing.
enum class Meaning {
    agree,
    disagree,
    unknownNumber,
    classOrdinal,
    sample,
    numberBeforeName,
    seatNumberBeforeName,
    otherClassNumber,
    namesake,
    namesakeByNumber,
};

// The class a case's row is read in.
enum class ClassOf { longNumbers, namesakesOfShortNumbers };

struct Case {
    const char* name;
    QString number;
    QString studentName;
    Meaning meaning;
    ClassOf of = ClassOf::longNumbers;
};

inline void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Name and number of each student of the case's class.
inline const QList<QPair<QString, QString>>& classStudents(const Case& c)
{
    static const QList<QPair<QString, QString>> longNumbers{
        {"王芳", "2024001"}, {"李明", "2024002"}, {"孙悦", "2024003"}, {"刘洋", "2024004"}};
    static const QList<QPair<QString, QString>> namesakes{
        {"李明", "1"}, {"王芳", "2"}, {"孙悦", "3"}, {"王芳", "38"}};
    return c.of == ClassOf::longNumbers ? longNumbers : namesakes;
}

// The row every case sheet ends with, which every import reads: 孙悦.
inline const QPair<QString, QString>& readRow(const Case& c)
{
    return classStudents(c).at(2);
}

// A student of the case's class as the program names one: 王芳（38） where
// two bear the name.
inline QString shownName(const Case& c, const QString& name, const QString& number)
{
    const QList<QPair<QString, QString>>& students = classStudents(c);
    const auto bearers = std::count_if(students.cbegin(), students.cend(),
                                       [&](const QPair<QString, QString>& s) { return s.first == name; });
    return bearers > 1 ? name + "（" + number + "）" : name;
}

inline auto cases()
{
    return ::testing::Values(
        Case{"学号 and 姓名 agree, a space aside", "2024001", "王 芳", Meaning::agree},
        Case{"学号 and 姓名 disagree", "2024001", "李明", Meaning::disagree},
        Case{"a 姓名 written with another student's 学号", "2024001", "王芳（2024003）", Meaning::disagree},
        Case{"a 学号 nobody has", "2023101", "李明", Meaning::unknownNumber},
        Case{"a 班内序号 under 学号", "1", "李明", Meaning::classOrdinal},
        Case{"the template's sample row", "2024001", "张三", Meaning::sample},
        Case{"a class number before the name in its cell", "", "01 李明", Meaning::numberBeforeName},
        Case{"a seat number before the name in its cell", "", "7号刘洋", Meaning::seatNumberBeforeName},
        Case{"a 序号 before the name beside its 学号", "2024001", "01 王芳", Meaning::agree},
        Case{"a 序号 glued after the name", "2024001", "王芳05", Meaning::agree},
        Case{"a score typed after the name", "2024001", "王芳 95", Meaning::agree},
        Case{"a full-width 序号", "2024001", "０７王芳", Meaning::agree},
        Case{"a 序号 and a full stop", "2024001", "09.王芳", Meaning::agree},
        Case{"a 序号 and 、", "2024001", "10、王芳", Meaning::agree},
        Case{"a one-digit 序号", "2024001", "5 王芳", Meaning::agree},
        Case{"another class's 学号 before the name in its cell", "", "2023101 李明",
             Meaning::otherClassNumber},
        Case{"a mark glued to a shared name", "", "王芳1", Meaning::namesake,
             ClassOf::namesakesOfShortNumbers},
        Case{"a mark that is the namesake's own 学号", "", "王芳2", Meaning::namesake,
             ClassOf::namesakesOfShortNumbers},
        Case{"a 序号 before a shared name", "", "02 王芳", Meaning::namesake,
             ClassOf::namesakesOfShortNumbers},
        Case{"a bracketed mark no greater than the namesakes", "", "王芳（2）", Meaning::namesake,
             ClassOf::namesakesOfShortNumbers},
        Case{"the program's own form of a shared name", "", "王芳（38）", Meaning::namesakeByNumber,
             ClassOf::namesakesOfShortNumbers},
        Case{"a 学号 column beside a namesake's mark", "38", "王芳2", Meaning::namesakeByNumber,
             ClassOf::namesakesOfShortNumbers});
}

// What an import made of a case's row.
struct Outcome {
    // The students who received what the case's row holds, by name.
    QStringList written;
    // The summary after the import, or its refusal.
    QString told;
    // The line the confirmation adds for rows found by name alone.
    QString guessLine;
    // The rows (or students) the confirmation counts.
    int counted = 0;
};

// Why a disagreeing case's row is left out: "学号 2024001 是王芳，表中姓名为李明".
inline QString disagreement(const Case& c)
{
    return "学号 " + c.number + " 是王芳，表中姓名为" + c.studentName;
}

// What an import that may find a row's student by name alone (the grade
// How an import words the skip of a row that names no student of the class
// and of one that names two, "{cell}" standing for the 姓名 cell.
struct SkipReasons {
    QString nobody;
    QString namesake;
};

// What an import that may find a row's student by name alone (the grade
// imports, 评语, 值日) makes of each case, as it words its skips.
inline void expectReadAlike(const Case& c, const Outcome& outcome, const SkipReasons& reasons)
{
    const auto skipped = [&](QString reason) { return "第2行：" + reason.replace("{cell}", c.studentName); };
    switch (c.meaning) {
    case Meaning::agree:
        EXPECT_EQ(outcome.written, QStringList{"王芳"});
        EXPECT_EQ(outcome.guessLine, "");
        EXPECT_EQ(outcome.counted, 2);
        break;
    case Meaning::disagree:
        EXPECT_EQ(outcome.written, QStringList{});
        EXPECT_TRUE(outcome.told.contains("第2行：" + disagreement(c))) << outcome.told.toStdString();
        break;
    case Meaning::unknownNumber:
    case Meaning::classOrdinal:
    case Meaning::numberBeforeName:
        EXPECT_EQ(outcome.written, QStringList{"李明"});
        EXPECT_EQ(outcome.guessLine, "1 行的学号对不上本班学生，按姓名对上：李明");
        break;
    case Meaning::seatNumberBeforeName:
        EXPECT_EQ(outcome.written, QStringList{"刘洋"});
        EXPECT_EQ(outcome.guessLine, "");
        EXPECT_EQ(outcome.counted, 2);
        break;
    case Meaning::sample:
        EXPECT_EQ(outcome.written, QStringList{});
        EXPECT_TRUE(outcome.told.contains("第2行：模板示例行，未导入")) << outcome.told.toStdString();
        EXPECT_EQ(outcome.counted, 1);
        break;
    case Meaning::otherClassNumber:
        EXPECT_EQ(outcome.written, QStringList{});
        EXPECT_EQ(outcome.guessLine, "");
        EXPECT_TRUE(outcome.told.contains(skipped(reasons.nobody))) << outcome.told.toStdString();
        break;
    case Meaning::namesake:
        EXPECT_EQ(outcome.written, QStringList{});
        EXPECT_TRUE(outcome.told.contains(skipped(reasons.namesake))) << outcome.told.toStdString();
        break;
    case Meaning::namesakeByNumber:
        EXPECT_EQ(outcome.written, QStringList{"王芳（38）"});
        EXPECT_EQ(outcome.guessLine, "");
        EXPECT_EQ(outcome.counted, 2);
        break;
    }
}

} // namespace RowStudentCases

namespace RowStudentCases {

// A book of one sheet per class opened on another class's ("1班", whose
// 2023101 李明 shares a name with ours), the class's sheet ("3班") second:
// both with `header` over one row of `cells`, where "{number}" and "{name}"
// stand for the student's.
inline QByteArray classSheetSecond(const QStringList& header, const QStringList& cells)
{
    const auto rowOf = [&](const QString& number, const QString& name) {
        QStringList row = cells;
        for (QString& cell : row) {
            cell.replace("{number}", number).replace("{name}", name);
        }
        return craftedRow(1, header) + craftedRow(2, row);
    };
    return craftedWorkbook({{"1班", rowOf("2023101", "李明")}, {"3班", rowOf("2024001", "王芳")}});
}

} // namespace RowStudentCases
