/*
 * Checks how student rosters go out to spreadsheets and come back in. Templates and exports are
 * written to .xlsx files and read back through a separate Python script, so the writer is not
 * judged by the program's own reader. Imports go the other way: rows are built in place, crafted
 * as workbook XML or parsed from CSV, passed to importTable, and the result's counts, skipped rows
 * and unread cells are compared along with what the store holds afterwards. A shared fixture
 * counts the change posts, which arrive only once the event loop has run. Two parameterised suites
 * build on that fixture, one for fields an empty cell must keep and one for whole rosters with
 * their exact summaries.
 */
#include "students/StudentExcelService.h"

#include "CraftedWorkbook.h"
#include "ExternalTool.h"
#include "InvisibleCharacters.h"
#include "NumberedSheet.h"
#include "StudentStoreFixture.h"
#include "UiTestHelpers.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "points/PointStore.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/GuardianRelationCatalog.h"
#include "storage/PinnedClass.h"
#include "storage/SheetColumnStore.h"
#include "storage/StoreNotifications.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <ctime>
#include <functional>
#include <memory>

namespace {

// Prints the sheet's name, then each row's cells placed by their column
// letters and joined by "|", so empty cells keep their places.
const char* const kSheetReader = R"(
import sys, re, zipfile, xml.etree.ElementTree as ET
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
book = zipfile.ZipFile(sys.argv[1])
lines = [ET.fromstring(book.read('xl/workbook.xml')).find('.//' + m + 'sheet').get('name')]
shared = []
if 'xl/sharedStrings.xml' in book.namelist():
    shared = [''.join(t.text or '' for t in si.iter(m + 't')) for si in ET.fromstring(book.read('xl/sharedStrings.xml')).iter(m + 'si')]
def col(ref):
    n = 0
    for ch in re.match('[A-Z]+', ref).group(0):
        n = n * 26 + ord(ch) - 64
    return n - 1
for row in ET.fromstring(book.read('xl/worksheets/sheet1.xml')).iter(m + 'row'):
    cells = {}
    for c in row.findall(m + 'c'):
        v = c.find(m + 'v')
        text = ''.join(t.text or '' for t in c.iter(m + 't'))
        if c.get('t') == 's':
            text = shared[int(v.text)]
        elif v is not None and not text:
            text = v.text
        cells[col(c.get('r'))] = text
    width = max(cells) + 1 if cells else 0
    lines.append('|'.join(cells.get(i, '') for i in range(width)))
sys.stdout.buffer.write('\n'.join(lines).encode('utf-8'))
)";

// Index 0 of the returned list is the sheet's name, index 1 the header row, and the data rows
// follow from index 2. A cell holding a line break would spread over two entries, so expected
// values here stay on one line.
QStringList readBack(const QString& path)
{
    // With -c the script itself is not a file, so the path becomes sys.argv[1] inside it.
    const ToolResult result = runTool("python3", {"-c", kSheetReader, path});
    // ASSERT_ macros cannot be used in a function that returns a value, so a failed run is
    // reported with the script's output and the split text is still returned.
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    return QString::fromUtf8(result.output).split('\n');
}

} // namespace

// Adds to the store fixture a subscription to the student change notification and the helpers that
// import rows and look up the outcome. The parameterised suites further down derive from it.
class StudentExcelServiceTest : public StudentStoreFixture {
protected:
    // The base is set up before the observer and torn down after it, so observer_ exists only
    // while the store fixture does.
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        observer_ = std::make_unique<QObject>();
        NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, observer_.get(),
                                                 [this](const QVariantMap&) {
                                                     // Runs once per delivered post. The thread flag is
                                                     // overwritten each time, so it speaks for the latest
                                                     // post only.
                                                     ++posts;
                                                     postedOnMainThread = QThread::currentThread() == qApp->thread();
                                                 });
    }
    void TearDown() override
    {
        // Must come before the base teardown: the callback captures this fixture, and observer_ is
        // the object it was registered with.
        observer_.reset();
        StudentStoreFixture::TearDown();
    }

    // Numbers the rows as a sheet would, header first: the header is row 1, the first student row
    // 2, the second row 3. The row numbers expected in skipped and unread lists follow from that.
    StudentExcelImportResult import(const QList<QStringList>& rows)
    {
        return importRead(numberedSheet(rows));
    }

    // Rows as the engine read them from a file, then the queued change post.
    static StudentExcelImportResult importRead(const QList<NumberedRow>& rows, const QString& sheetName = {})
    {
        // A sheet name is optional; when given, it shows up in the refusal of a header.
        StudentExcelImportResult result = StudentExcelService::importTable(rows, sheetName);
        // The change post is queued, not delivered inside importTable. Without this turn of the
        // event loop, posts would still hold the old count when the caller checks it.
        QCoreApplication::processEvents();
        return result;
    }

    // Goes from the number teachers see to the local id the store loads by. An unknown number is
    // reported as a failure naming it, and load is then called with an empty id, so further
    // mismatches in the same test may only be its consequence.
    static StudentAggregate loadNumber(const QString& number)
    {
        const std::optional<QString> id = store().localId(number);
        EXPECT_TRUE(id.has_value()) << number.toStdString();
        return store().load(id.value_or(QString()));
    }

    // Starts at 0 for each test, as GoogleTest builds a new fixture object for every one.
    int posts = 0;
    bool postedOnMainThread = false;

private:
    // Serves only as the identity of the subscription; no state is kept in it.
    std::unique_ptr<QObject> observer_;
};

// The chosen columns are persisted first because templateFile takes no arguments and reads the
// choice from there. The sheet has exactly two rows, a header and one sample student.
TEST_F(StudentExcelServiceTest, TemplateCarriesTheChosenColumnsOverTheirSamples)
{
    SheetColumnStore::persist(SheetColumnKind::Student, {"姓名", "学号"});
    const QString path = StudentExcelService::templateFile();
    EXPECT_EQ(QFileInfo(path).fileName(), "学生导入模板.xlsx");
    // Octal mode: the owner may read and write, group and others may do nothing.
    EXPECT_EQ(fileMode(path), 0600);
    EXPECT_EQ(readBack(path), QStringList({"学生名单", "姓名|学号", "张三|2024001"}));

    // A new own column is switched on and has no sample.
    store().saveCustomField(std::nullopt, "座右铭");
    SheetColumnStore::set("家长电话", true, SheetColumnKind::Student);
    // The own column needs no call to set, while 家长电话 is switched on explicitly. The trailing "|"
    // comes from an empty fourth cell that is really present in the row, since the reader's width
    // ends at the last cell it finds.
    EXPECT_EQ(readBack(StudentExcelService::templateFile()),
              QStringList({"学生名单", "姓名|学号|家长电话|座右铭", "张三|2024001|13800000001|"}));
}

// The stored student shares the sample's number 2024001 but not its name, so a sample row imported
// by mistake would show up as a rename.
TEST_F(StudentExcelServiceTest, TheTemplatesSampleRowIsSkippedAndNamed)
{
    StudentAggregate first = newStudent("王小明", "2024001");
    store().save(first);
    store().saveCustomField(std::nullopt, "座右铭");
    SheetColumnStore::persist(SheetColumnKind::Student,
                              SheetColumnKind(SheetColumnKind::Student).catalogIds());
    // Every catalogue column plus an own one is switched on, so the sample has to be recognised
    // across the widest template, including a column that has no sample value.
    SheetColumnStore::set("座右铭", true, SheetColumnKind::Student);
    QList<NumberedRow> rows = ExcelIO::readNumberedRows(StudentExcelService::templateFile());
    ASSERT_EQ(rows.size(), 2);
    // The confirmation does not count it.
    EXPECT_EQ(StudentExcelService::validRowCount(rows), 0);

    StudentExcelImportResult result = StudentExcelService::importTable(rows);
    EXPECT_EQ(result.created + result.updated, 0);
    EXPECT_EQ(result.summary(), "新增 0 人，更新 0 人\n跳过 1 行：\n第2行：模板示例行，未导入");
    EXPECT_EQ(loadNumber("2024001").profile.name, "王小明");

    // A row that differs from the sample in any cell is a student; so is one
    // under a sheet whose columns the template never had together.
    QStringList real = rows.last().cells;
    // One changed cell is enough to turn the sample into a real student.
    real[rows.first().cells.indexOf("民族")] = "回族";
    // Row 2 is still the sample and carries the same number 2024001. That row 3 counts as an
    // update shows that a skipped sample does not claim its number and make the next row a
    // duplicate.
    rows.append({3, real});
    result = StudentExcelService::importTable(rows);
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(loadNumber("2024001").profile.name, "张三");
    EXPECT_EQ(import({{"姓名", "学号", "备注"}, {"张三", "2024001", "转学"}}).updated, 1);
}

TEST_F(StudentExcelServiceTest, ExportWritesEveryStudentWithTheirValues)
{
    // The export puts the current day into its file name, so the clock is fixed to make 2026-03-01
    // predictable.
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    const StudentCustomField motto = store().saveCustomField(std::nullopt, "座右铭");
    SheetColumnStore::persist(SheetColumnKind::Student, SheetColumnKind(SheetColumnKind::Student).catalogIds());
    // Saved first with number 2, while the student saved next has number 1. The export is expected
    // to list number 1 first, so the rows do not follow the order of saving.
    StudentAggregate zhang = newStudent("张三", "2");
    zhang.profile.familySituations = {FamilySituation::LeftBehind, FamilySituation::SingleParent};
    zhang.guardians = {guardian(zhang, "张父", "13800000001")};
    zhang.residence.residenceType = ResidenceType::Boarding;
    zhang.residence.dormRoom = "302";
    zhang.residence.mealsAtSchool = TriState::No;
    StudentCustomValue value;
    value.localId = "motto-1";
    // An own column's value is a record tied to three ids: the class, the student and the field.
    // The export finds its column through the field's title.
    value.ownerUserId = classId;
    value.studentLocalId = zhang.profile.localId;
    value.fieldLocalId = motto.localId;
    value.value = "天天向上";
    zhang.customValues = {value};
    store().save(zhang);
    StudentAggregate li = newStudent("李四", "1");
    li.profile.gender = Gender::Female;
    store().save(li);
    PointSettings settings = PointStore::shared().settings();
    // Turned off before the deduction so that the balance can be checked below zero, as -5.
    settings.floorZero = false;
    PointStore::shared().saveSettings(settings);
    PointStore::shared().apply(li.profile.localId, "纪律提醒", -5);

    const QString path = StudentExcelService::exportAll();
    EXPECT_EQ(QFileInfo(path).fileName(), "学生名单_2026-03-01.xlsx");
    const QStringList lines = readBack(path);
    // Sheet name, header and two students. It is an ASSERT because the lines are indexed directly
    // below, and a shorter list would be read out of bounds.
    ASSERT_EQ(lines.size(), 4);
    const QStringList header = lines[1].split('|');
    // Maps each heading to the cell below it, so the checks do not depend on column positions.
    // QList::value gives an empty string past the end, which covers a row with fewer cells than
    // the header.
    const auto row = [&](int line) {
        QHash<QString, QString> cells;
        const QStringList values = lines[line].split('|');
        for (int i = 0; i < header.size(); ++i) {
            cells.insert(header[i], values.value(i));
        }
        return cells;
    };
    EXPECT_EQ(header.first(), "姓名");
    EXPECT_EQ(header.last(), "座右铭");
    const QHash<QString, QString> first = row(2);
    const QHash<QString, QString> second = row(3);
    EXPECT_EQ(first["姓名"], "李四");
    EXPECT_EQ(first["性别"], "女");
    EXPECT_EQ(first["家长姓名"], "");
    EXPECT_EQ(first["座右铭"], "");
    EXPECT_EQ(first["积分"] + "|" + first["段位"] + "|" + first["宠物"], "-5|青铜|小龙·幼崽");
    EXPECT_EQ(second["积分"], "0");
    EXPECT_EQ(second["家庭情况"], "留守、单亲");
    EXPECT_EQ(second["家长姓名"] + second["家长电话"] + second["监护人类型"], "张父13800000001父亲");
    EXPECT_EQ(second["家长2姓名"] + second["家长2电话"] + second["家长2类型"], "");
    // The cells are joined to check several at once: 寄宿, 302 and 否, then nothing for 上下学方式, which
    // was not set. An unset value is exported as an empty cell.
    EXPECT_EQ(second["住宿类型"] + second["宿舍号"] + second["在校就餐"] + second["上下学方式"], "寄宿302否");
    EXPECT_EQ(second["座右铭"], "天天向上");
}

// Each parser is called directly, without a store or a sheet, so a failure points to the reading
// of one cell.
TEST_F(StudentExcelServiceTest, CellParsersReadWhatTeachersType)
{
    using namespace StudentExcelService;
    EXPECT_EQ(parseRelation("外祖父"), GuardianRelation::maternalGrandfather());
    EXPECT_EQ(parseRelation("母亲"), GuardianRelation::mother());
    // A blank relation falls back to father, while a word outside the known set, as in the next
    // line, is kept as typed instead of being mapped.
    EXPECT_EQ(parseRelation(" "), GuardianRelation::father());
    EXPECT_EQ(parseRelation("爸爸").rawValue(), "爸爸");
    // Five notations of one day, with and without leading zeros, must all end in the same ISO
    // text.
    for (const char* text : {"2015年06月01日", "2015/06/01", "2015.6.1", "2015-06-01", "2015年6月1日"}) {
        EXPECT_EQ(parseBirthday(QString::fromUtf8(text)), "2015-06-01") << text;
    }
    // 2015-02-30 has the right form but is no calendar day, and the bare number 12345 gives no day
    // either, although 42370 is read as a date serial in a later test.
    for (const char* text : {"", "明年", "2015-02-30", "12345"}) {
        EXPECT_EQ(parseBirthday(QString::fromUtf8(text)), std::nullopt) << text;
    }
    // The result keeps the order typed in the cell, 单亲 before 留守. Words that match no situation
    // are dropped, so 重组 alone leaves an empty list.
    EXPECT_EQ(parseSituations("单亲,留守"), (QList<FamilySituation>{FamilySituation::SingleParent, FamilySituation::LeftBehind}));
    EXPECT_TRUE(parseSituations("重组").isEmpty());
    EXPECT_EQ(parseTriState("Y"), TriState::Yes);
    EXPECT_EQ(parseTriState("N"), TriState::No);
    EXPECT_EQ(parseTriState("不确定"), TriState::Unknown);
    // A means of travel without a value of its own ends as Other, whereas an empty cell is
    // Unknown. The stored spelling parentPickup is accepted as well as Chinese text.
    EXPECT_EQ(parseCommuteMode("公交车"), CommuteMode::Other);
    EXPECT_EQ(parseCommuteMode("parentPickup"), CommuteMode::ParentPickup);
    EXPECT_EQ(parseCommuteMode(""), CommuteMode::Unknown);
    EXPECT_EQ(parseResidenceType("寄宿生"), ResidenceType::Boarding);
    EXPECT_EQ(parseGender("f"), Gender::Female);
}

// The unambiguous forms teachers and school systems write are read; what
// cannot be read is no value at all, never a guess.
TEST_F(StudentExcelServiceTest, CellParsersReadTheFormsOfSchoolSystems)
{
    using namespace StudentExcelService;
    // std::nullopt is kept apart from both genders so that the import can tell an unreadable cell
    // from a read one. 3 shows that only the codes 1 and 2 count.
    const struct {
        const char* text;
        std::optional<Gender> gender;
    } genders[] = {{"1", Gender::Male},   {"2", Gender::Female},      {"男生", Gender::Male},  {"女生", Gender::Female},
                   {"M", Gender::Male},   {"female", Gender::Female}, {"男", Gender::Male},    {"X", std::nullopt},
                   {"3", std::nullopt},   {"未知", std::nullopt},     {" ", std::nullopt}};
    for (const auto& c : genders) {
        EXPECT_EQ(parseGender(QString::fromUtf8(c.text)), c.gender) << c.text;
    }
    // 2010.05 lacks a day, and 06/05/2010 could be 6 May or 5 June, so neither is read. Compact
    // dates need exactly eight digits: 20100506 passes, the nine digits of 201005060 do not. The
    // lower bound lies between 1899-12-31, refused, and 1900-01-01, accepted.
    const struct {
        const char* text;
        std::optional<QString> day;
    } birthdays[] = {{"2010.5.6", "2010-05-06"},
                     {"20100506", "2010-05-06"},
                     {"2010/5/6", "2010-05-06"},
                     {"2010.05", std::nullopt},
                     {"20100230", std::nullopt},
                     {"06/05/2010", std::nullopt},
                     {"2010-02-30", std::nullopt},
                     {"201005060", std::nullopt},
                     // Years no student is born in, a two-digit one among them.
                     {"10.5.1", std::nullopt},
                     {"10-05-01", std::nullopt},
                     {"0010-05-01", std::nullopt},
                     {"1899-12-31", std::nullopt},
                     {"18991231", std::nullopt},
                     {"2999.1.1", std::nullopt},
                     {"1900-01-01", "1900-01-01"}};
    for (const auto& c : birthdays) {
        EXPECT_EQ(parseBirthday(QString::fromUtf8(c.text)), c.day) << c.text;
    }
    EXPECT_EQ(parseResidenceType("住校"), ResidenceType::Boarding);
    EXPECT_EQ(parseResidenceType("走读生"), ResidenceType::Day);
    EXPECT_EQ(parseTriState("√"), TriState::Yes);
    EXPECT_EQ(parseTriState("×"), TriState::No);
}

// A filled cell that cannot be read is named in the summary and overwrites
// nothing; an empty one still means "not filled in".
TEST_F(StudentExcelServiceTest, CellsThatCannotBeReadAreNamedAndChangeNothing)
{
    // Each stored value differs from what a new student would have, so a cell that wrongly
    // overwrote it with a default would be noticed.
    StudentAggregate stored = newStudent("张三", "1");
    stored.profile.gender = Gender::Female;
    stored.profile.birthday = "2010-05-06";
    stored.residence.residenceType = ResidenceType::Boarding;
    stored.residence.mealsAtSchool = TriState::Yes;
    store().save(stored);

    // The headings are variants: 生日, 走读寄宿 and 晚托 are reported below under the titles 出生日期, 住宿类型
    // and 晚托/晚自习.
    const StudentExcelImportResult result = import({
        {"姓名", "学号", "性别", "生日", "走读寄宿", "在校就餐", "晚托"},
        {"张三", "1", "X", "2010.05", "宿舍", "不一定", ""},
        {"李四", "2", "2", "20100506", "住校", "√", "×"},
        {"王五", "3", "男生", "06/05/2010", "走读", "", "?"},
        {"赵六", "", "未知", "", "", "", ""},
        {"孙七", "4", "", "10.5.1", "", "", ""},
    });
    // Four cells in row 2, two in row 4 and one in row 6 make 7. Row 5 is skipped for its empty
    // number, and its unreadable gender is not listed as well. The empty cells are not counted
    // either.
    EXPECT_EQ(result.summary(), "新增 3 人，更新 1 人\n"
                                "跳过 1 行：\n第5行：学号为空\n"
                                "未识别 7 处：\n"
                                "第2行：性别「X」无法识别，未导入\n"
                                "第2行：出生日期「2010.05」无法识别，未导入\n"
                                "第2行：住宿类型「宿舍」无法识别，未导入\n"
                                "第2行：在校就餐「不一定」无法识别，未导入\n"
                                "第4行：出生日期「06/05/2010」无法识别，未导入\n"
                                "第4行：晚托/晚自习「?」无法识别，未导入\n"
                                "第6行：出生日期「10.5.1」无法识别，未导入");
    // Gender, birthday, residence, meals and evening study as stored.
    const auto facts = [](const QString& number) {
        const StudentAggregate student = loadNumber(number);
        return QStringList{student.profile.gender == Gender::Female ? "女" : "男",
                           student.profile.birthday.value_or("-"), storedTitle(student.residence.residenceType),
                           storedTitle(student.residence.mealsAtSchool), storedTitle(student.residence.eveningStudy)}
            .join('|');
    };
    // All four unreadable cells of row 2 left the stored values as they were.
    EXPECT_EQ(facts("1"), "女|2010-05-06|寄宿|是|未填写");
    EXPECT_EQ(facts("2"), "女|2010-05-06|寄宿|是|否");
    EXPECT_EQ(facts("3"), "男|-|走读|未填写|未填写");
    EXPECT_EQ(facts("4"), "男|-|未填写|未填写|未填写");
}

// LibreOffice keeps a day before 1900 typed into a date cell as a negative
// serial: the birthday left out is named as the sheet shows it.
TEST_F(StudentExcelServiceTest, ABirthdayBefore1900IsNamedAsTheSheetShowsIt)
{
    const QTemporaryDir folder;
    // Serials count days from 1899-12-30. Going back 363 days gives 1899-01-01, and going forward
    // 40299 days gives 2010-05-01. Only the first falls before 1900.
    const QString book =
        writtenFile(folder.filePath("名单.xlsx"),
                    craftedWorkbook({{"学生名单", craftedRow(1, {"姓名", "学号", "出生日期"}) +
                                                      craftedRow(2, {"王芳", "1", "@-363"}) +
                                                      craftedRow(3, {"李娜", "2", "@40299"})}}));
    const SheetTable table = ExcelIO::readTable(book);
    // The message must show the date and not the serial -363. Both students are still created,
    // since an unread birthday costs the cell and not the row.
    EXPECT_EQ(importRead(table.rows, table.sheetName).summary(),
              "新增 2 人，更新 0 人\n未识别 1 处：\n第2行：出生日期「1899-01-01」无法识别，未导入");
    EXPECT_EQ(loadNumber("1").profile.birthday, std::nullopt);
    EXPECT_EQ(loadNumber("2").profile.birthday, "2010-05-01");
}

// Rosters as school systems and Java exporters write them: a cover sheet
// before the roster, 学籍号 beside 学号, long numbers in scientific notation,
// 性别 merged down over each block; and the CSV guard ="…" around numbers.
TEST_F(StudentExcelServiceTest, SchoolSystemRostersStoreWhatTheTeacherSees)
{
    const QTemporaryDir folder;
    // 2.024330106010001E15 stands for the 16 digits 2024330106010001, which a double still holds
    // exactly, being below 2^53. Gender is written in rows 2 and 5 only; rows 3 and 4 have to take
    // theirs from the merged range D2:D4.
    const QString roster = craftedRow(1, {"学号", "学籍号", "姓名", "性别"}) +
                           craftedRow(2, {"#2.024330106010001E15", "G330106201005011234", "张三", "女"}) +
                           craftedRow(3, {"#2.024330106010002E15", "G330106201005011235", "李四"}) +
                           craftedRow(4, {"#2.024330106010003E15", "G330106201005011236", "王五"}) +
                           craftedRow(5, {"#2.024330106010004E15", "G330106201005011237", "赵六", "男"});
    // The roster is the second sheet, behind a cover that has no usable header.
    const QString book = writtenFile(
        folder.filePath("花名册.xlsx"),
        craftedWorkbook({{"填写说明", craftedRow(1, {"请勿修改表头"})}, {"花名册", roster, {"D2:D4"}}}, 1));
    const SheetTable table = ExcelIO::readTable(book);
    const StudentExcelImportResult result = importRead(table.rows, table.sheetName);
    EXPECT_EQ(result.summary(), "新增 4 人，更新 0 人");
    QStringList students;
    for (const StudentListItem& student : store().list()) {
        students.append(student.studentNo + student.name + (student.gender == Gender::Female ? "女" : "男"));
    }
    // Sorted so that the comparison does not rest on the order in which the store lists students.
    // Each entry starts with the number, which must come from 学号 and not from the neighbouring
    // 学籍号.
    students.sort();
    EXPECT_EQ(students, QStringList({"2024330106010001张三女", "2024330106010002李四女", "2024330106010003王五女",
                                     "2024330106010004赵六男"}));

    // A header refusal says which sheet was read.
    const QString cover = writtenFile(folder.filePath("说明.xlsx"),
                                      craftedWorkbook({{"填写说明", craftedRow(1, {"请勿修改表头"})}}));
    const SheetTable wrong = ExcelIO::readTable(cover);
    // The part in brackets depends on the sheet name handed over; the same refusal without a name,
    // checked in a later test, ends before it.
    EXPECT_EQ(messageOf([&] { importRead(wrong.rows, wrong.sheetName); }),
              "表头需包含「姓名」和「学号」。性别、家长电话选填。（读取的是工作表「填写说明」）");

    // The ="…" form keeps a spreadsheet from turning long digits into a number. The 18 digits of
    // an ID would not survive as a double, so the guard has to be removed while the text inside
    // stays untouched.
    const QByteArray csv = "姓名,学号,家长电话,身份证号\r\n"
                           "孙七,=\"2024030101\",=\"13812345678\",=\"110105201005060024\"\r\n";
    const StudentExcelImportResult fromCsv = importRead(ExcelIO::readNumberedCSV(csv));
    EXPECT_TRUE(fromCsv.skipped.isEmpty()) << fromCsv.summary().toStdString();
    const StudentAggregate sun = loadNumber("2024030101");
    EXPECT_EQ(sun.profile.idCard, "110105201005060024");
    // Checked with ASSERT because first() must not be called on an empty list.
    ASSERT_EQ(sun.guardians.size(), 1);
    EXPECT_EQ(sun.guardians.first().phone, "13812345678");
}

// A date serial is a calendar day: the machine's time zone must not move it.
TEST_F(StudentExcelServiceTest, DateSerialsGiveTheSameDayInEveryTimeZone)
{
    // qgetenv returns an empty array for an unset variable, which is how the end of the test
    // decides between restoring TZ and removing it.
    const QByteArray saved = qgetenv("TZ");
    // In January these lie at UTC-5, UTC+8 and UTC+14, so a conversion through local time would be
    // likely to slip a day at one end or the other.
    for (const char* zone : {"America/New_York", "Asia/Shanghai", "Pacific/Kiritimati"}) {
        qputenv("TZ", zone);
        // The C library keeps its own copy of the zone, so changing the variable takes effect only
        // after tzset.
        tzset();
        EXPECT_EQ(StudentExcelService::parseBirthday("42370"), "2016-01-01") << zone;
        // The fraction .75 is 18:00 on the same day. It must be cut off and not rounded up to
        // 2016-01-02.
        EXPECT_EQ(StudentExcelService::parseBirthday("42370.75"), "2016-01-01") << zone;
    }
    if (saved.isEmpty()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", saved);
    }
    // TZ belongs to the whole process, so the old zone has to be in force again before other tests
    // run.
    tzset();
}

TEST_F(StudentExcelServiceTest, ImportCreatesAndUpdatesByNumberAndListsRowsItLeavesOut)
{
    addStudent("旧名", "2024001");
    // 学生姓名 and 编号 stand in for 姓名 and 学号. 2024001.0, a number cell turned into text, must match
    // the stored 2024001. Row 3 claims 2024002, so row 4 is the duplicate, and row 5 has only a
    // blank for its number. Row 6 has a number but no name and is expected in no list.
    const StudentExcelImportResult result = import({
        {"学生姓名", "编号", "性别"},
        {"张三", "2024001.0", "女"},
        {"李四", "2024002", ""},
        {"王五", "2024002", ""},
        {"赵六", " ", ""},
        {"", "2024009", ""},
    });
    EXPECT_EQ(result.created, 1);
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(result.skipped, (QList<StudentExcelImportResult::SkippedRow>{{4, "表格内学号重复"}, {5, "学号为空"}}));
    // One post covers the whole sheet, although two students were written.
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(postedOnMainThread);
    EXPECT_EQ(loadNumber("2024001").profile.name, "张三");
    EXPECT_EQ(loadNumber("2024001").profile.gender, Gender::Female);
    // The stored student was renamed and one was added; a miss on 2024001.0 would have made three.
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 2);

    // Whole-sheet failures write nothing and announce nothing.
    const struct {
        // Each entry pairs a sheet with the text of the error it must raise. The last one has a
        // good header, but its only row lacks a name, so no student row is left.
        QList<QStringList> rows;
        QString message;
    } failures[] = {
        {{}, "表格是空的"},
        {{{"姓名", "性别"}, {"张三", "男"}}, "表头需包含「姓名」和「学号」。性别、家长电话选填。"},
        {{{"姓名", "学号"}, {"", "1"}}, "没有读到有效学生行"},
    };
    for (const auto& failure : failures) {
        EXPECT_EQ(messageOf([&] { import(failure.rows); }), failure.message);
    }
    // Still the single post of the successful import above.
    EXPECT_EQ(posts, 1);
}

// Excel saves a long number into CSV as it shows it, 2.02401E+11: that row
// names no student and must not land on student 2.
TEST_F(StudentExcelServiceTest, NumbersThatLostTheirDigitsAreNamedAndWriteNothing)
{
    addStudent("李四", "2");
    // 2.02401E+11 shows six digits of a twelve-digit number, so the other six are gone.
    // 2.024330106010001E15 shows all sixteen and can be written out in full. The heading 学号
    // carries a trailing space in the file, yet it is matched and named without it.
    const StudentExcelImportResult result = importRead(
        ExcelIO::readNumberedCSV("姓名,学号 \r\n张三,2.02401E+11\r\n王五,2.024330106010001E15\r\n"));
    EXPECT_EQ(result.created, 1);
    EXPECT_EQ(result.updated, 0);
    ASSERT_EQ(result.skipped.size(), 1);
    EXPECT_EQ(result.skipped.first().line(),
              "第2行「学号」：2.02401E+11 是科学计数法，后几位数字已丢失，未导入");
    // The name is unchanged, so the damaged number was not cut down to its leading 2.
    EXPECT_EQ(loadNumber("2").profile.name, "李四");
    EXPECT_EQ(loadNumber("2024330106010001").profile.name, "王五");
}

// A row the store refuses is left out alone: the rows around it stay written.
TEST_F(StudentExcelServiceTest, ARefusedRowUndoesOnlyItself)
{
    // The phone 123 in row 3 is refused by the store while rows 2 and 4 are good, so the failure
    // has rows to harm on both sides.
    const StudentExcelImportResult result =
        import({{"姓名", "学号", "家长电话"}, {"张三", "1", "13800000001"}, {"李四", "2", "123"}, {"王五", "3", ""}});
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(result.skipped, (QList<StudentExcelImportResult::SkippedRow>{{3, "请填写有效的家长联系电话"}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 2);
    // Only row 2 brings a valid phone. A second guardian here would mean that the refused row had
    // left part of itself behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_guardians"), 1);
}

TEST_F(StudentExcelServiceTest, SkippedRowsAreNamedByTheRowsTheSpreadsheetShows)
{
    // A blank line in the file still counts as a row of the sheet, whatever
    // the reason the row or one of its cells is left out.
    const QByteArray csv =
        "姓名,学号,家长电话,性别\n\n\n张三,,,\n\n李四,1,,X\n\n张三,2024001,13800000001,男\n"
        "王五,1,,\n\n赵六,2,123,\n";
    // Counting the blank lines, the filled ones are rows 4, 6, 8, 9 and 11. Row 9 repeats number 1
    // from row 6, which was stored in spite of its unreadable gender. Row 8 equals the template's
    // sample in these four columns.
    const StudentExcelImportResult result = importRead(ExcelIO::readNumberedCSV(csv));
    EXPECT_EQ(result.skipped,
              (QList<StudentExcelImportResult::SkippedRow>{{4, "学号为空"},
                                                           {8, "模板示例行，未导入"},
                                                           {9, "表格内学号重复"},
                                                           {11, "请填写有效的家长联系电话"}}));
    EXPECT_EQ(result.unreadCells,
              (QList<StudentExcelImportResult::SkippedRow>{{6, "性别「X」无法识别，未导入"}}));

    // Fifteen named students without a number fill rows 2 to 16, and one valid row follows so that
    // the import as a whole succeeds.
    QList<QStringList> many{{"姓名", "学号"}};
    for (int i = 0; i < 15; ++i) {
        many.append({QStringLiteral("学生%1").arg(i), ""});
    }
    many.append(QStringList{"张三", "100"});
    const QStringList lines = import(many).summary().split('\n');
    // Two lines of counts, the first eight skipped rows and one closing line make 11; the closing
    // line stands for the other 15 - 8 = 7.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "新增 1 人，更新 0 人");
    EXPECT_EQ(lines[1], "跳过 15 行：");
    EXPECT_EQ(lines[2], "第2行：学号为空");
    EXPECT_EQ(lines[10], "…其余 7 行略");
}

TEST_F(StudentExcelServiceTest, NewStudentsTakeEveryCellAndTheIdDateWhenTheBirthdayIsMissing)
{
    import({{"姓名", "学号", "出生日期", "身份证号", "家长电话", "家长姓名", "家长2姓名", "家庭情况", "上下学方式"},
            {"张三", "1", "不详", "110105201506010024", "13800000001", "", "只有名字", "单亲,留守", "校车"}});
    const StudentAggregate student = loadNumber("1");
    // 不详 cannot be read as a date, so the day comes from digits 7 to 14 of the ID number: 20150601
    // becomes 2015-06-01.
    EXPECT_EQ(student.profile.birthday, "2015-06-01");
    EXPECT_EQ(student.profile.familySituations.size(), 2);
    EXPECT_EQ(student.residence.commuteMode, CommuteMode::SchoolBus);
    // A phone without a name is "家长"; a name without a phone makes no guardian.
    ASSERT_EQ(student.guardians.size(), 1);
    EXPECT_EQ(student.guardians.first().name, "家长");
}

// The stored student has two guardians and values in columns the first sheet does not have. The
// sheet then fills some cells and leaves others empty, so keeping, clearing and replacing are all
// seen on one record.
TEST_F(StudentExcelServiceTest, UpdatesKeepWhatTheSheetLeavesOutAndGuardiansKeepTheirSlots)
{
    StudentAggregate stored = newStudent("张三", "1");
    stored.profile.gender = Gender::Female;
    stored.profile.homeAddress = "幸福路 1 号";
    GuardianRecord father = guardian(stored, "张父", "13800000001");
    GuardianRecord mother = guardian(stored, "张母", "13800000002");
    // A recognisable id, so that the check after the import can tell an updated record from one
    // that was deleted and created anew.
    mother.localId = "mother-1";
    mother.relation = GuardianRelation::mother();
    stored.guardians = {father, mother};
    stored.residence.residenceType = ResidenceType::Boarding;
    store().save(stored);

    import({{"姓名", "学号", "家长姓名", "家长电话", "监护人类型", "家长2电话", "住宿类型"},
            {"张三", "1", "", "13900000001", "", "13900000002", ""}});
    const StudentAggregate updated = loadNumber("1");
    EXPECT_EQ(updated.profile.gender, Gender::Female);
    EXPECT_EQ(updated.profile.homeAddress, "幸福路 1 号");
    // 住宿类型 behaves unlike the kept fields: its empty cell resets the stored boarding type to
    // Unknown. An unreadable text in that column, by contrast, leaves the type alone.
    EXPECT_EQ(updated.residence.residenceType, ResidenceType::Unknown);
    ASSERT_EQ(updated.guardians.size(), 2);
    // Empty name and relation cells keep the stored ones.
    EXPECT_EQ(updated.guardians[0].name + updated.guardians[0].phone, "张父13900000001");
    EXPECT_EQ(updated.guardians[0].relation, GuardianRelation::father());
    EXPECT_EQ(updated.guardians[1].localId, "mother-1");
    EXPECT_EQ(updated.guardians[1].name + updated.guardians[1].phone, "张母13900000002");
    EXPECT_EQ(updated.guardians[1].relation, GuardianRelation::mother());

    // Only 家长2 cells: the second guardian changes, never the first.
    import({{"姓名", "学号", "家长2姓名", "家长2电话", "家长2类型"}, {"张三", "1", "李母", "13700000002", "外祖母"}});
    // The earlier phone number of the first guardian must still be there, which shows that cells
    // for 家长2 are matched by slot and not moved up to the first place.
    const StudentAggregate second = loadNumber("1");
    EXPECT_EQ(second.guardians[0].name + second.guardians[0].phone, "张父13900000001");
    EXPECT_EQ(second.guardians[1].name + second.guardians[1].phone, "李母13700000002");
    EXPECT_EQ(second.guardians[1].relation, GuardianRelation::maternalGrandmother());
}

namespace {

// A field an import keeps when the sheet leaves its cell empty.
struct KeptField {
    const char* name;
    // The sheet: its header and the one row for student 1, 张三.
    QList<QStringList> rows;
    // Puts a value into the field before the student is saved. It may rely on guardians[0], which
    // the test has already filled.
    std::function<void(StudentAggregate&)> fill;
    // Turns the field into text, so that one test body can compare fields of different types.
    std::function<QString(const StudentAggregate&)> read;
};

// GoogleTest finds this by argument-dependent lookup and shows the name for the parameter;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const KeptField& field, std::ostream* os)
{
    *os << field.name;
}

// Keeps an absent value apart from a stored empty string, so an import that replaced one by the
// other would be caught.
QString optionalText(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral("(none)"));
}

} // namespace

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test,
// which TestWithParam would bring in a second time.
class StudentKeptFieldTest : public StudentExcelServiceTest,
                             public ::testing::WithParamInterface<KeptField> {};

TEST_P(StudentKeptFieldTest, AnEmptyCellKeepsWhatIsStored)
{
    const KeptField& field = GetParam();
    StudentAggregate stored = newStudent("张三", "1");
    // Set before fill runs, because the case for the guardian's relation changes this record in
    // place.
    stored.guardians = {guardian(stored, "张父", "13800000001")};
    field.fill(stored);
    store().save(stored);
    // Read back from the store and not from the object in memory, so both sides of the final
    // comparison have been through saving and loading.
    const QString before = field.read(loadNumber("1"));
    // The value is there before the import, or the check compares nothing with nothing.
    ASSERT_NE(before, field.read(newStudent("张三", "1")));
    // Without this check a row that was skipped would pass too, since it also leaves the field
    // unchanged.
    EXPECT_EQ(import(field.rows).updated, 1);
    EXPECT_EQ(field.read(loadNumber("1")), before);
}

// Every sheet is matched to the stored student by number 1. A cell with a single space counts as
// empty, and in "birthday without its column" the row is shorter than its header, so the cell does
// not exist at all. The guardian cases carry a new phone, so the guardian is really updated while
// the name or relation cell is empty. The guardian's name needs no fill, since the test body has
// set it.
INSTANTIATE_TEST_SUITE_P(
    EveryKeptField, StudentKeptFieldTest,
    ::testing::Values(
        KeptField{"gender",
                  {{"姓名", "学号", "性别"}, {"张三", "1", ""}},
                  [](StudentAggregate& s) { s.profile.gender = Gender::Female; },
                  [](const StudentAggregate& s) { return QString::number(int(s.profile.gender)); }},
        KeptField{"ethnicity",
                  {{"姓名", "学号", "民族"}, {"张三", "1", " "}},
                  [](StudentAggregate& s) { s.profile.ethnicity = "回族"; },
                  [](const StudentAggregate& s) { return s.profile.ethnicity; }},
        KeptField{"birthday",
                  {{"姓名", "学号", "身份证号", "出生日期"}, {"张三", "1", "", ""}},
                  [](StudentAggregate& s) { s.profile.birthday = "2010-05-06"; },
                  [](const StudentAggregate& s) { return optionalText(s.profile.birthday); }},
        KeptField{"birthday without its column",
                  {{"姓名", "学号", "生日"}, {"张三", "1"}},
                  [](StudentAggregate& s) { s.profile.birthday = "2010-05-06"; },
                  [](const StudentAggregate& s) { return optionalText(s.profile.birthday); }},
        KeptField{"ID number",
                  {{"姓名", "学号", "身份证号"}, {"张三", "1", " "}},
                  [](StudentAggregate& s) { s.profile.idCard = "11010519491231002X"; },
                  [](const StudentAggregate& s) { return optionalText(s.profile.idCard); }},
        KeptField{"phone",
                  {{"姓名", "学号", "学生电话"}, {"张三", "1", ""}},
                  [](StudentAggregate& s) { s.profile.phone = "13900000000"; },
                  [](const StudentAggregate& s) { return optionalText(s.profile.phone); }},
        KeptField{"home address",
                  {{"姓名", "学号", "家庭住址"}, {"张三", "1", ""}},
                  [](StudentAggregate& s) { s.profile.homeAddress = "幸福路 1 号"; },
                  [](const StudentAggregate& s) { return optionalText(s.profile.homeAddress); }},
        KeptField{
            "family situations",
            {{"姓名", "学号", "家庭情况"}, {"张三", "1", ""}},
            [](StudentAggregate& s) { s.profile.familySituations = {FamilySituation::LeftBehind}; },
            [](const StudentAggregate& s) { return QString::number(s.profile.familySituations.size()); }},
        KeptField{"family note",
                  {{"姓名", "学号", "家庭备注"}, {"张三", "1", ""}},
                  [](StudentAggregate& s) { s.profile.familyNote = "需关注"; },
                  [](const StudentAggregate& s) { return optionalText(s.profile.familyNote); }},
        KeptField{"guardian's name",
                  {{"姓名", "学号", "家长姓名", "家长电话"}, {"张三", "1", "", "13900000001"}},
                  [](StudentAggregate&) {},
                  [](const StudentAggregate& s) { return s.guardians.value(0).name; }},
        KeptField{"guardian's relation",
                  {{"姓名", "学号", "监护人类型", "家长电话"}, {"张三", "1", "", "13900000001"}},
                  [](StudentAggregate& s) { s.guardians[0].relation = GuardianRelation::mother(); },
                  [](const StudentAggregate& s) { return s.guardians.value(0).relation.rawValue(); }},
        KeptField{"dormitory building",
                  {{"姓名", "学号", "宿舍楼"}, {"张三", "1", ""}},
                  [](StudentAggregate& s) {
                      // The dormitory cases store the student as a boarder, and their sheets have
                      // no 住宿类型 column, so the empty dormitory cell is the only residence cell in
                      // play.
                      s.residence.residenceType = ResidenceType::Boarding;
                      s.residence.dormBuilding = "3号楼";
                  },
                  [](const StudentAggregate& s) { return optionalText(s.residence.dormBuilding); }},
        KeptField{"dormitory room",
                  {{"姓名", "学号", "宿舍号"}, {"张三", "1", ""}},
                  [](StudentAggregate& s) {
                      s.residence.residenceType = ResidenceType::Boarding;
                      s.residence.dormRoom = "302";
                  },
                  [](const StudentAggregate& s) { return optionalText(s.residence.dormRoom); }},
        KeptField{"bed",
                  {{"姓名", "学号", "床位号"}, {"张三", "1", ""}},
                  [](StudentAggregate& s) {
                      s.residence.residenceType = ResidenceType::Boarding;
                      s.residence.bedNo = "4";
                  },
                  [](const StudentAggregate& s) { return optionalText(s.residence.bedNo); }},
        KeptField{"residence notes",
                  {{"姓名", "学号", "住宿备注"}, {"张三", "1", ""}},
                  [](StudentAggregate& s) { s.residence.notes = "周五回家"; },
                  [](const StudentAggregate& s) { return optionalText(s.residence.notes); }}));

namespace {

// A roster as teachers get them, and what the import makes of it.
struct RosterCase {
    const char* name;
    QList<QStringList> rows;
    // Compared as a whole, so a row or cell that is named needlessly fails the case just like one
    // that is left unnamed.
    QString summary;
    // "姓名|学号|身份证号|家庭住址|家庭备注" of each student, by number.
    QString stored;
};

void PrintTo(const RosterCase& roster, std::ostream* os)
{
    *os << roster.name;
}

} // namespace

// Uses the same parameter mechanism as the kept-field suite, and adds a one-line picture of all
// the students in the store.
class StudentRosterImportTest : public StudentExcelServiceTest,
                                public ::testing::WithParamInterface<RosterCase> {
protected:
    // Loads each listed student in full to reach the ID number, address and note. An absent value
    // and an empty one both print as nothing between the bars. The entries are sorted as text,
    // which begins with the name, and joined by ";".
    static QString storedStudents()
    {
        QStringList students;
        for (const StudentListItem& item : store().list()) {
            const StudentProfile profile = store().load(item.localId).profile;
            students.append(QStringList{profile.name, profile.studentNo, profile.idCard.value_or(""),
                                        profile.homeAddress.value_or(""), profile.familyNote.value_or("")}
                                .join('|'));
        }
        students.sort();
        return students.join(';');
    }
};

TEST_P(StudentRosterImportTest, StoresWhatItCanReadAndNamesTheRest)
{
    const RosterCase& roster = GetParam();
    // The import has to run before storedStudents is called, since the second check reads what
    // this line wrote.
    EXPECT_EQ(import(roster.rows).summary(), roster.summary);
    EXPECT_EQ(storedStudents(), roster.stored);
}

// Limits are tested one step beyond: a name of 51 characters against 50 costs the row, an address
// of 2001 against 2000 costs only its cell. The title case has its header in row 3 and must find
// it there. U+0007 disappears from inside a number and U+0001 from a note, while the line break in
// the note stays. The ID in scientific notation shows 14 digits of 18, so it is named and the
// student is stored without it. Full-width U+FF12 is read as the plain digit 2.
INSTANTIATE_TEST_SUITE_P(
    TeachersRosters, StudentRosterImportTest,
    ::testing::Values(
        RosterCase{"a title and a date line above the header",
                   {{"三年二班学生名单"}, {"2024年9月"}, {"姓名", "学号", "性别"}, {"李雷", "2024002", "男"}},
                   "新增 1 人，更新 0 人",
                   "李雷|2024002|||"},
        RosterCase{
            "an ID number a spreadsheet turned into a number",
            {{"姓名", "学号", "身份证号"}, {"张三", "2024001", "3.3010220100815E+17"}},
            "新增 1 人，更新 0 人\n未识别 1 处：\n第2行：身份证号「3.3010220100815E+17」无法识别，未导入",
            "张三|2024001|||"},
        RosterCase{"a name too long to be one",
                   {{"姓名", "学号"}, {QString(51, QChar(u'名')), "2024001"}, {"李四", "2024002"}},
                   "新增 1 人，更新 0 人\n跳过 1 行：\n第2行「姓名」：超过 50 字，未导入",
                   "李四|2024002|||"},
        RosterCase{"an address too long to store",
                   {{"姓名", "学号", " 家庭住址 "}, {"张三", "2024001", QString(2001, QChar(u'址'))}},
                   "新增 1 人，更新 0 人\n未识别 1 处：\n第2行「家庭住址」：超过 2000 字，未导入",
                   "张三|2024001|||"},
        RosterCase{"control characters and direction marks in names and numbers",
                   {{"姓名", "学号", "家庭备注"},
                    {QString::fromUtf16(u"\u202E张三\u202C"), QString::fromUtf16(u"2024\u0007001"),
                     QString::fromUtf16(u"第一行\n第二行\u0001")}},
                   "新增 1 人，更新 0 人",
                   "张三|2024001|||第一行\n第二行"},
        RosterCase{
            "full-width digits in a number",
            {{"姓名", "学号"}, {"张三", QString::fromUtf16(u"\uFF12\uFF10\uFF12\uFF14\uFF10\uFF10\uFF11")}},
            "新增 1 人，更新 0 人",
            "张三|2024001|||"}));

// A name pasted with characters that show nothing is the name written
// plainly: stored so, and found by a search that carries them too.
TEST_F(StudentExcelServiceTest, InvisibleCharactersAreNoPartOfAName)
{
    const QList<char32_t> characters = InvisibleCharacters::all();
    QList<QStringList> rows{{"姓名", "学号"}};
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // Each character gets its own student, numbered from 1, so that a failure can be traced to
        // a single character through its label.
        rows.append({InvisibleCharacters::inName(characters[i]), QString::number(i + 1)});
    }
    // Also shows that no row is refused or merged with another because of its name.
    EXPECT_EQ(import(rows).created, characters.size());
    for (qsizetype i = 0; i < characters.size(); ++i) {
        EXPECT_EQ(loadNumber(QString::number(i + 1)).profile.name, "王芳")
            << InvisibleCharacters::label(characters[i]);
    }
    // U+200E is the left-to-right mark. The search text is cleaned like the names, so it must find
    // every student and not only the one imported with that mark.
    EXPECT_EQ(store().list(InvisibleCharacters::inName(0x200E)).size(), characters.size());
}

TEST_F(StudentExcelServiceTest, UnknownHeadingsBecomeOwnColumnsOnceInSheetOrder)
{
    // The sheet is imported twice: the first run creates the own columns, the second must find
    // them again. 积分 is a heading the export writes, so it is no unknown one, and its 99 must not
    // become an own column.
    const QList<QStringList> rows{{"姓名", "爱好", "学号", "座右铭", "积分"}, {"张三", "画画", "1", "加油", "99"}};
    import(rows);
    import(rows);
    QStringList titles;
    for (const StudentCustomField& field : store().listCustomFields()) {
        titles << field.title;
    }
    EXPECT_EQ(titles, QStringList({"爱好", "座右铭"}));
    QStringList values;
    for (const StudentCustomValue& value : loadNumber("1").customValues) {
        values << value.value;
    }
    // Sorted because only the set of values matters here. Two entries after two imports show that
    // the second run replaced the values and did not add to them.
    values.sort();
    EXPECT_EQ(values, QStringList({"加油", "画画"}));
}

// The class the teacher confirmed for is the only one written, and only while
// it is still the class on screen.
TEST_F(StudentExcelServiceTest, RowsAreNotWrittenOnceTheTeacherSwitchedClass)
{
    // Kept before the switch: this is the class the import was confirmed for, and it is no longer
    // the one on screen when the rows are written.
    const QString confirmed = classId;
    const QString other = addClass("二班");
    ClassStore::shared().switchTo(other);
    posts = 0;
    StudentExcelImportResult result;
    {
        // The pin lasts only for this block, so the import runs under the confirmed class and the
        // checks after it do not.
        const PinnedClass pin(confirmed);
        // Calls importTable directly because the helper import would not run inside a pin of its
        // own; the queued events are then handled below.
        result =
            StudentExcelService::importTable(numberedSheet({{"姓名", "学号"}, {"张三", "1"}, {"李四", "2"}}));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(result.created, 0);
    // The refusal comes back as one skipped entry per student row, not as an error for the sheet,
    // so the teacher sees which rows are still to be imported.
    EXPECT_EQ(result.skipped, (QList<StudentExcelImportResult::SkippedRow>{{2, "班级已切换，请重新导入"},
                                                                           {3, "班级已切换，请重新导入"}}));
    // The query has no class condition, so it shows that neither the confirmed class nor the new
    // one received a student.
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 0);
}
