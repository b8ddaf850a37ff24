/*
 * Checks the two decisions an import makes before it stores anything: which student a row means,
 * and which sheet of a workbook to read. SheetRowStudents weighs the number cell against the name
 * cell, including numbers written inside the name, and NameGuesses counts the rows that were
 * matched by name although their number fits nobody. SheetPick weighs sheet names against the
 * evidence a callback gives for each sheet, and ends in a table, a list of options or a thrown
 * refusal. The class name reaches SheetPick through the shared ClassStore, so these tests rename
 * the stored class before they call choose.
 */
#include "spreadsheet/SheetRowStudents.h"

#include "StudentStoreFixture.h"
#include "spreadsheet/NameGuesses.h"
#include "spreadsheet/SheetPick.h"

#include <gtest/gtest.h>

namespace {

// Sets just the three fields that the matching tests depend on; the rest of the item keeps its
// defaults.
StudentListItem rowStudent(const QString& id, const QString& number, const QString& name)
{
    StudentListItem student;
    student.localId = id;
    student.studentNo = number;
    student.name = name;
    return student;
}

// The class holds the awkward cases on purpose: two students named 刘洋, a number stored with a
// leading zero (02024030101), a Latin name, and 王芳（大）, whose brackets belong to her name and must
// not make her a namesake of 王芳.
const QList<StudentListItem> rowStudentsClass{
    rowStudent("wang", "2024001", "王芳"), rowStudent("li", "2024002", "李明"),
    rowStudent("sun", "2024003", "孙悦"),  rowStudent("liu4", "2024004", "刘洋"),
    rowStudent("liu5", "2024005", "刘洋"), rowStudent("qin", "02024030101", "秦新生"),
    rowStudent("lisa", "2024006", "Lisa"), rowStudent("wangda", "2024007", "王芳（大）"),
};

// Gives each kind the word used in the expected strings. The switch has no default, so a compiler
// that warns about unhandled enum values points here when a kind is added; a value outside the
// list gives an empty word, which matches no expectation.
QString kindName(RowStudent::Kind kind)
{
    switch (kind) {
    case RowStudent::Kind::numbered:
        return "numbered";
    case RowStudent::Kind::named:
        return "named";
    case RowStudent::Kind::guessed:
        return "guessed";
    case RowStudent::Kind::sample:
        return "sample";
    case RowStudent::Kind::otherStudent:
        return "otherStudent";
    case RowStudent::Kind::notFound:
        return "notFound";
    case RowStudent::Kind::blank:
        return "blank";
    }
    return {};
}

// One row's 学号 and 姓名 cells and what they mean: "kind student namesakes".
struct RowCase {
    QString number;
    QString name;
    QString meaning;
};

// Turns each result into one string, so that a failure shows kind, student and namesake count
// together. A row without a student leaves the middle part empty, which is why expectations such
// as "notFound  0" have two spaces.
void expectMeanings(const SheetRowStudents& students, const QList<RowCase>& cases)
{
    for (const RowCase& c : cases) {
        const RowStudent row = students.find(c.number, c.name);
        EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(kindName(row.kind), row.studentId).arg(row.namesakes),
                  c.meaning)
            << c.number.toStdString() << " " << c.name.toStdString();
    }
}

} // namespace

// What one row's 学号 and 姓名 cells mean: "kind student namesakes".
TEST(SheetRowStudentsTest, ARowMeansTheStudentItsNumberAndNameAgreeOn)
{
    // The second argument holds the template's sample rows. Both sample numbers belong to real
    // students here, so 2024001 with 张三 is a sample, while 2024001 with 李明 is a conflict with 王芳.
    const SheetRowStudents students(rowStudentsClass, {{"2024001", "张三"}, {"2024002", "李四"}});
    // The number column is weighed first, ignoring a leading zero (2024030101 finds 02024030101).
    // If nobody has that number, a name borne by one student is a guess: 2023101 with 李明 gives li,
    // but 9 with 刘洋 gives nobody, as two share the name. With an empty number cell, a number
    // inside the name takes its place. There, 01 is too short to be a number of this class and
    // leaves a guess, while 2023101 is as long as a real one and blocks the match by name.
    const QList<RowCase> cases{
        {"2024001", "王芳", "numbered wang 1"},
        {"2024001.0", "", "numbered wang 0"},
        {"２０２４００１", " 王 芳\u200B", "numbered wang 1"},
        {"2024006", "Ｌｉｓａ", "numbered lisa 1"},
        {"2024030101", "秦新生", "numbered qin 1"},
        {"2024001", "李明", "otherStudent wang 1"},
        {"2024030101", "郑新来", "otherStudent qin 0"},
        {"2023101", "李明", "guessed li 1"},
        {"2", "孙悦", "guessed sun 1"},
        {"2023105", "周杰", "notFound  0"},
        {"9", "刘洋", "notFound  2"},
        {"", "孙悦", "named sun 1"},
        {"", "刘洋", "notFound  2"},
        {"", "刘洋（2024005）", "numbered liu5 2"},
        {"2024004", "刘洋(2024004)", "numbered liu4 2"},
        {"2024004", "刘洋（02024004）", "numbered liu4 2"},
        {"2024004", "刘洋（2024005）", "otherStudent liu4 2"},
        {"2024004", "刘洋（2024099）", "numbered liu4 2"},
        {"2024002", "01 李明", "numbered li 1"},
        {"2024003", "孙悦 95", "numbered sun 1"},
        {"2024002", "2024001 李明", "otherStudent li 1"},
        {"2024001", "王芳（小芳）", "numbered wang 1"},
        {"", "01 李明", "guessed li 1"},
        {"", "李明\n2024002", "numbered li 1"},
        {"", "2024001 李明", "otherStudent wang 1"},
        {"", "2023101 李明", "notFound  0"},
        {"", "李明（2023101）", "notFound  0"},
        {"", "刘洋 2024005", "numbered liu5 2"},
        {"", "2024004 刘洋", "numbered liu4 2"},
        {"", "刘洋5", "notFound  2"},
        {"", "7号孙悦", "named sun 1"},
        {"", "孙悦（７号）", "named sun 1"},
        {"", "7号刘洋", "notFound  2"},
        {"", "03 周杰", "notFound  0"},
        {"2024007", "王芳(大)", "numbered wangda 1"},
        {"2024001", "张三", "sample  0"},
        {"2024002", "李四", "sample  0"},
        {"", "", "blank  0"},
    };
    expectMeanings(students, cases);
    EXPECT_EQ(students.find("2024001", "李明").otherStudentReason(), "学号 2024001 是王芳，表中姓名为李明");
    // Both students are called 刘洋, so the reason has to quote the name cell with its number; the
    // bare name would show no difference.
    EXPECT_EQ(students.find("2024004", "刘洋（2024005）").otherStudentReason(),
              "学号 2024004 是刘洋，表中姓名为刘洋（2024005）");
    // A row that names nobody is named as its cell was written.
    EXPECT_EQ(students.find("", "03 周杰").name, "03 周杰");
    EXPECT_EQ(students.find("", "03 周杰").number, "");
    EXPECT_EQ(students.find("", "刘洋5").name, "刘洋5");
    // A line break inside the cell becomes a space, so the name fits on one line of a message.
    EXPECT_EQ(students.find("", "2023101\n李明").name, "2023101 李明");
    EXPECT_EQ(students.find("2024001", "01 李明").otherStudentReason(),
              "学号 2024001 是王芳，表中姓名为01 李明");
}

// A class of short 学号 whose two 王芳 are 2 and 38: a number beside the name
// decides between them only where it cannot be her own suffix or order; the
// 学号 column decides as ever. A number nobody has is as long as a 学号 here.
TEST(SheetRowStudentsTest, ANumberBesideASharedNameDecidesOnlyWhereItIsNoSuffix)
{
    // With one-digit numbers, the 2 in 王芳2 may be a student number or a mark telling two namesakes
    // apart, so the row is left undecided.
    const SheetRowStudents students({rowStudent("li", "1", "李明"), rowStudent("wang2", "2", "王芳"),
                                     rowStudent("sun", "3", "孙悦"), rowStudent("wang38", "38", "王芳")});
    // 王芳（38） is decided because a bracketed 38 cannot count two namesakes, yet 38 王芳 stays open,
    // since a leading number may be the row's position. 王芳（3） points to 孙悦 and becomes a conflict.
    // 李明 has no namesake, so the 1 after his name is taken as his number; 5 李明 finds nobody,
    // because 5 is as long as a number of this class and no one has it.
    const QList<RowCase> cases{
        {"", "王芳1", "notFound  2"},
        {"", "王芳2", "notFound  2"},
        {"", "02 王芳", "notFound  2"},
        {"", "王芳（2）", "notFound  2"},
        {"", "王芳(1)", "notFound  2"},
        {"", "38 王芳", "notFound  2"},
        {"", "王芳（38）", "numbered wang38 2"},
        {"", "王芳（3）", "otherStudent sun 2"},
        {"38", "王芳2", "numbered wang38 2"},
        {"", "李明 1", "numbered li 1"},
        {"", "5 李明", "notFound  0"},
        {"", "7号李明", "named li 1"},
    };
    expectMeanings(students, cases);
    EXPECT_EQ(students.find("", "王芳2").name, "王芳2");
}

// The name a roster row stores: without any number written with it.
TEST(SheetRowStudentsTest, ARowsNameLeavesOutTheNumbersWrittenBesideIt)
{
    // The numbers are removed without looking at a class, since nameOfRow gets the cell alone.
    // Brackets go when they hold a number, even one with a letter before it (G2024022), and stay
    // when they hold a word, as in 王芳（小芳）. The space inside Li Ming survives.
    const struct {
        QString cell;
        QString name;
    } cases[] = {
        {"刘洋（2024004）", "刘洋"},
        {"2024004 刘洋", "刘洋"},
        {"刘洋（2024005）", "刘洋"},
        {"7号 Li Ming", "Li Ming"},
        {"01 李明", "李明"},
        {"王芳（02）", "王芳"},
        {"陈静05", "陈静"},
        {"０７赵磊", "赵磊"},
        {"李明 02", "李明"},
        {"07 孔亮", "孔亮"},
        {"7号刘洋", "刘洋"},
        {"刘洋（G2024022）", "刘洋"},
        {" 王芳（小芳） ", "王芳（小芳）"},
        {"王芳", "王芳"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SheetRowStudents::nameOfRow(c.cell), c.name) << c.cell.toStdString();
    }
}

// A class whose first student really is the template's 2024001 张三 keeps his row.
TEST(SheetRowStudentsTest, ASampleRowIsAStudentsWhoseNumberAndNameItIs)
{
    // The same pair is given as student and as sample, so this pins the order of the checks: the
    // class list is asked before the samples.
    const SheetRowStudents students({rowStudent("zhang", "2024001", "张三")}, {{"2024001", "张三"}});
    EXPECT_EQ(students.find("2024001", "张三").kind, RowStudent::Kind::numbered);
}

TEST(SheetRowStudentsTest, GuessesAreCountedAndAFewNamed)
{
    const SheetRowStudents students(rowStudentsClass);
    NameGuesses guesses;
    // The second argument is the name to show in the summary, kept apart from the result of find.
    guesses.count(students.find("2023101", "李明"), "李明");
    EXPECT_TRUE(guesses.coverEveryRow());
    guesses.count(students.find("2023102", "李明"), "李明");
    // The two rows of 李明 and these five make seven guessed rows. 李明 and 孙悦 come twice but are
    // listed once, which leaves five names in order of first appearance.
    for (const QString& name : QStringList{"孙悦", "王芳", "Lisa", "秦新生", "孙悦"}) {
        guesses.count(students.find("1", name), name);
    }
    // This row finds nobody, so it adds neither to the seven nor to the names.
    guesses.count(students.find("2023109", "无名"), "");
    EXPECT_EQ(guesses.line(), "7 行的学号对不上本班学生，按姓名对上：李明、孙悦、王芳、Lisa、秦新生");
    // The number in this name cell settles the student, so the row is no guess, and afterwards the
    // guesses do not cover every row.
    guesses.count(students.find("", "刘洋（2024004）"), "刘洋");
    guesses.count(students.find("9", "刘洋（2024004）"), "刘洋");
    EXPECT_FALSE(guesses.coverEveryRow());
    EXPECT_EQ(NameGuesses().line(), "");
}

class SheetPickTest : public StudentStoreFixture {
protected:
    // Loads the class, changes its name and saves it, so its other fields are kept. The loaded
    // value is dereferenced unchecked: classId must already be in the store.
    void nameClass(const QString& name)
    {
        SchoolClass current = *ClassStore::shared().load(classId);
        current.name = name;
        ClassStore::shared().save(current);
    }
};

namespace {

// The refusal of a sheet named as another class: it asks for this class's
// sheet, or the sheet renamed, never the class renamed after the sheet.
QString otherClassSheet(const QString& sheet, const QString& className)
{
    return "工作表「" + sheet + "」的名称是另一个班级，本班名为「" + className +
           "」。请选择本班的工作表，或把工作表改名后再导入。";
}

} // namespace

// Sheets by name, each with its evidence: "readable byNumber byName".
TEST_F(SheetPickTest, TheSheetThatIsThisClasssIsReadOrTheTeacherChooses)
{
    nameClass("初二(3)班");
    // A sheet with matching numbers outranks one with matches by name alone, and the sheet's name
    // decides between equals. With evidence of 1, 40 and 0 numbers and neutral names, the first
    // two sheets are offered and the third is left out. If none matches and no name helps, all are
    // offered; if none is readable, the first is taken. A bare 3班 fits 初二(3)班, but 初一(3)班 does
    // not, as its grade differs.
    const struct {
        QStringList sheets;
        QStringList evidence;
        QString picked;
        QStringList options;
        QString refusal = {};
    } cases[] = {
        {{"1班", "3班"}, {"1 0 2", "1 40 0"}, "3班", {}},
        {{"期中", "期末"}, {"1 40 0", "1 38 0"}, "", {"期中", "期末"}},
        {{"表一", "表二", "表三"}, {"1 1 0", "1 40 0", "1 0 0"}, "", {"表一", "表二"}},
        {{"1班", "3班", "5班"}, {"1 1 0", "1 40 0", "1 0 0"}, "3班", {}},
        {{"说明", "成绩"}, {"0 0 0", "1 0 0"}, "成绩", {}},
        {{"1班", "3班"}, {"1 0 0", "1 0 0"}, "3班", {}},
        {{"一班", "二班"}, {"1 0 0", "1 0 0"}, "", {"一班", "二班"}},
        {{"1班", "2班"}, {"1 0 3", "1 0 0"}, "", {}, otherClassSheet("1班", "初二(3)班")},
        {{"封面", "说明"}, {"0 0 0", "0 0 0"}, "封面", {}},
        // The same class number of another grade is no name of this class.
        {{"初一(3)班", "汇总"}, {"1 40 0", "1 40 0"}, "", {"初一(3)班", "汇总"}},
        {{"初一(3)班", "初二(3)班"}, {"1 40 0", "1 40 0"}, "初二(3)班", {}},
        // A copy of this class's sheet is named as this class, the copy's mark aside.
        {{"1班", "3班 (2)"}, {"1 0 2", "1 0 2"}, "3班 (2)", {}},
        {{"初二3班 (2)", "初二3班"}, {"1 40 0", "1 40 0"}, "", {"初二3班 (2)", "初二3班"}},
    };
    for (const auto& c : cases) {
        QList<SheetTable> tables;
        QHash<QString, SheetEvidence> byName;
        // The callback finds evidence by sheet name, so the names within one case must differ.
        // Each evidence text needs its three figures, as they are read by index.
        for (qsizetype i = 0; i < c.sheets.size(); ++i) {
            tables.append({c.sheets[i], {{1, {"x"}}}});
            const QStringList figures = c.evidence[i].split(' ');
            byName.insert(c.sheets[i], {figures[0] == "1", figures[1].toInt(), figures[2].toInt()});
        }
        SheetPick pick;
        std::optional<SheetTable> table;
        // The refusal arrives as an exception, and messageOf turns it into text; when choose
        // returns normally the text is empty, which is what a case without a refusal expects.
        const QString refusal = messageOf([&] {
            table = SheetPick::choose(
                tables, {}, [&](const SheetTable& sheet) { return byName.value(sheet.sheetName); }, pick);
        });
        // An empty optional stands for both a refusal and an open question; the options and the
        // refusal text below tell the two apart.
        EXPECT_EQ(table ? table->sheetName : QString(), c.picked) << c.sheets.join(',').toStdString();
        EXPECT_EQ(pick.options, c.options) << c.sheets.join(',').toStdString();
        EXPECT_EQ(refusal, c.refusal) << c.sheets.join(',').toStdString();
        // Each case has at least two sheets, so the flag must be set even when the sheet is
        // refused or the choice is left open.
        EXPECT_TRUE(pick.amongSeveral);
    }
}

// A sheet named as another class, whose rows hold no 学号 of this class, is
// that class's and refused. A sheet named as this class (a copy of it
// included) or neutrally is read, and so is any whose rows agree by 学号.
TEST_F(SheetPickTest, ASheetNamedAsAnotherClassWithoutOneOfItsNumbersIsRefused)
{
    // Grades match across their two namings: 七年级 is 初一 and 八年级 is 初二. A trailing (2) is a copy
    // mark and not a class number, so 初一1班 (2) is read and 初一2班 (1) is refused. Chinese numerals
    // are split after the grade: 高二十班 is class 10 of 高二, 高二十二班 class 12. One row matching by
    // number is enough to read a foreign name, matches by name are not, and a sheet without a
    // readable table is not refused here.
    const struct {
        QString sheet;
        QString evidence;
        bool refused;
        QString className = "初一(1)班";
    } cases[] = {
        {"初一(2)班", "1 0 2", true},
        {"初一（2）班", "1 0 0", true},
        {"初二(1)班", "1 0 2", true},
        {"七年级2班", "1 0 2", true},
        {"八年级1班", "1 0 2", true},
        {"二班", "1 0 2", true},
        {"初一(2)班", "1 3 2", false},
        {"初一(2)班", "0 0 0", false},
        {"初一（1）班", "1 0 2", false},
        {"七年级1班", "1 0 2", false},
        {"1班", "1 0 2", false},
        {"Sheet1", "1 0 2", false},
        {"成绩", "1 0 2", false},
        {"成绩 (2)", "1 0 2", false},
        {"2", "1 0 2", false},
        {"初一(1)班成绩", "1 0 2", false},
        {"初一1班 (2)", "1 0 2", false},
        {"初一1班(2)", "1 0 2", false},
        {"1班成绩 (2)", "1 0 2", false},
        {"1班 (2)", "1 0 2", false},
        {"初一1班（原2班）", "1 0 2", false},
        {"初一2班 (1)", "1 0 2", true},
        {"高一3班 (2)", "1 0 2", false, "高一(3)班"},
        {"高一(4)班", "1 0 2", true, "高一(3)班"},
        {"高一(4)班", "1 40 0", false, "高一(3)班"},
        {"高二十班", "1 0 2", false, "高二(10)班"},
        {"高二十二班", "1 0 2", true, "高二(10)班"},
        {"高二十二班", "1 0 2", false, "高二(12)班"},
    };
    for (const auto& c : cases) {
        // The name is set for each case, because the store still holds the one from the case
        // before.
        nameClass(c.className);
        const QStringList figures = c.evidence.split(' ');
        const SheetEvidence evidence{figures[0] == "1", figures[1].toInt(), figures[2].toInt()};
        SheetPick pick;
        std::optional<SheetTable> table;
        const QString refusal = messageOf([&] {
            table = SheetPick::choose(
                {{c.sheet, {}}}, {}, [&](const SheetTable&) { return evidence; }, pick);
        });
        EXPECT_EQ(refusal, c.refused ? otherClassSheet(c.sheet, c.className) : QString())
            << c.sheet.toStdString() << " " << c.evidence.toStdString();
        EXPECT_EQ(table.has_value(), !c.refused) << c.sheet.toStdString();
    }
    // A class not named as one yet reads a sheet named after a class.
    nameClass("默认班级");
    SheetPick first;
    EXPECT_TRUE(SheetPick::choose(
        {{"初一(2)班", {}}}, {},
        [](const SheetTable&) {
            return SheetEvidence{true, 0, 0};
        },
        first));
    // Gives the class a proper name again; under 默认班级 the sheet below would not count as another
    // class's.
    nameClass("初一(1)班");
    // The teacher's own choice among the sheets is refused alike.
    SheetPick pick;
    EXPECT_EQ(messageOf([&] {
                  SheetPick::choose(
                      {{"初一(1)班", {}}, {"初一(2)班", {}}}, "初一(2)班",
                      [](const SheetTable&) {
                          return SheetEvidence{true, 0, 2};
                      },
                      pick);
              }),
              otherClassSheet("初一(2)班", "初一(1)班"));
}

TEST_F(SheetPickTest, TheConfirmationNamesTheSheetReadAmongSeveralAndTheQuestionWhy)
{
    const auto evidence = [](const SheetTable&) { return SheetEvidence{true, 1, 0}; };
    // One pick serves all the calls below, so each choose has to replace what the last one left in
    // it, and each check reads the state of the call just before it.
    SheetPick pick;
    SheetPick::choose({{"期中", {}}, {"期末", {}}}, {}, evidence, pick);
    EXPECT_EQ(pick.question, "表中有 2 张工作表都有本班学生：期中、期末。请选择要导入的工作表。");
    // Naming the sheet answers the question, and naming then reports that sheet in front of the
    // message.
    EXPECT_EQ(SheetPick::choose({{"期中", {}}, {"期末", {}}}, "期末", evidence, pick)->sheetName, "期末");
    EXPECT_EQ(pick.naming("读到 1 条成绩。"), "读取工作表「期末」\n读到 1 条成绩。");
    EXPECT_EQ(messageOf([&] {
                  SheetPick::choose({{"期中", {}}, {"期末", {}}}, "月考", evidence, pick);
              }),
              "表中没有工作表「月考」");
    // Readable sheets without a single match bring up the same choice with a different reason.
    SheetPick::choose(
        {{"期中", {}}, {"期末", {}}}, {},
        [](const SheetTable&) {
            return SheetEvidence{true, 0, 0};
        },
        pick);
    EXPECT_EQ(pick.question, "表中的工作表都对不上本班学生：期中、期末。请选择要导入的工作表。");
    // With one sheet there is nothing to tell apart, so the message comes back unchanged, although
    // the pick last held a question about two sheets.
    SheetPick::choose({{"成绩", {}}}, {}, evidence, pick);
    EXPECT_EQ(pick.naming("读到 1 条成绩。"), "读到 1 条成绩。");
}
