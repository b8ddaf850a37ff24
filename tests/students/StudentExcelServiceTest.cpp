#include "students/StudentExcelService.h"

#include "ExternalTool.h"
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
#include <QThread>
#include <ctime>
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

QStringList readBack(const QString& path)
{
    const ToolResult result = runTool("python3", {"-c", kSheetReader, path});
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    return QString::fromUtf8(result.output).split('\n');
}

// Rows numbered as a spreadsheet program shows them, header first.
QList<NumberedRow> sheet(const QList<QStringList>& rows)
{
    QList<NumberedRow> numbered;
    for (int i = 0; i < rows.size(); ++i) {
        numbered.append({i + 1, rows[i]});
    }
    return numbered;
}

} // namespace

class StudentExcelServiceTest : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        observer_ = std::make_unique<QObject>();
        NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, observer_.get(),
                                                 [this](const QVariantMap&) {
                                                     ++posts;
                                                     postedOnMainThread = QThread::currentThread() == qApp->thread();
                                                 });
    }
    void TearDown() override
    {
        observer_.reset();
        StudentStoreFixture::TearDown();
    }

    StudentExcelImportResult import(const QList<QStringList>& rows)
    {
        StudentExcelImportResult result = StudentExcelService::importTable(sheet(rows));
        QCoreApplication::processEvents();
        return result;
    }

    static StudentAggregate loadNumber(const QString& number)
    {
        const std::optional<QString> id = store().localId(number);
        EXPECT_TRUE(id.has_value()) << number.toStdString();
        return store().load(id.value_or(QString()));
    }

    int posts = 0;
    bool postedOnMainThread = false;

private:
    std::unique_ptr<QObject> observer_;
};

TEST_F(StudentExcelServiceTest, TemplateCarriesTheChosenColumnsOverTheirSamples)
{
    SheetColumnStore::persist(SheetColumnKind::Student, {"姓名", "学号"});
    const QString path = StudentExcelService::templateFile();
    EXPECT_EQ(QFileInfo(path).fileName(), "学生导入模板.xlsx");
    EXPECT_EQ(fileMode(path), 0600);
    EXPECT_EQ(readBack(path), QStringList({"学生名单", "姓名|学号", "张三|2024001"}));

    // A new own column is switched on and has no sample.
    store().saveCustomField(std::nullopt, "座右铭");
    SheetColumnStore::set("家长电话", true, SheetColumnKind::Student);
    EXPECT_EQ(readBack(StudentExcelService::templateFile()),
              QStringList({"学生名单", "姓名|学号|家长电话|座右铭", "张三|2024001|13800000001|"}));
}

TEST_F(StudentExcelServiceTest, TheTemplatesSampleRowIsSkippedAndNamed)
{
    StudentAggregate first = newStudent("王小明", "2024001");
    store().save(first);
    store().saveCustomField(std::nullopt, "座右铭");
    SheetColumnStore::persist(SheetColumnKind::Student,
                              SheetColumnKind(SheetColumnKind::Student).catalogIds());
    SheetColumnStore::set("座右铭", true, SheetColumnKind::Student);
    QList<NumberedRow> rows = ExcelIO::readNumberedRows(StudentExcelService::templateFile());
    ASSERT_EQ(rows.size(), 2);

    StudentExcelImportResult result = StudentExcelService::importTable(rows);
    EXPECT_EQ(result.created + result.updated, 0);
    EXPECT_EQ(result.summary(), "新增 0 人，更新 0 人\n跳过 1 行：\n第2行：模板示例行，未导入");
    EXPECT_EQ(loadNumber("2024001").profile.name, "王小明");

    // A row that differs from the sample in any cell is a student; so is one
    // under a sheet whose columns the template never had together.
    QStringList real = rows.last().cells;
    real[rows.first().cells.indexOf("民族")] = "回族";
    rows.append({3, real});
    result = StudentExcelService::importTable(rows);
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(loadNumber("2024001").profile.name, "张三");
    EXPECT_EQ(import({{"姓名", "学号", "备注"}, {"张三", "2024001", "转学"}}).updated, 1);
}

TEST_F(StudentExcelServiceTest, ExportWritesEveryStudentWithTheirValues)
{
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    const StudentCustomField motto = store().saveCustomField(std::nullopt, "座右铭");
    SheetColumnStore::persist(SheetColumnKind::Student, SheetColumnKind(SheetColumnKind::Student).catalogIds());
    StudentAggregate zhang = newStudent("张三", "2");
    zhang.profile.familySituations = {FamilySituation::LeftBehind, FamilySituation::SingleParent};
    zhang.guardians = {guardian(zhang, "张父", "13800000001")};
    zhang.residence.residenceType = ResidenceType::Boarding;
    zhang.residence.dormRoom = "302";
    zhang.residence.mealsAtSchool = TriState::No;
    StudentCustomValue value;
    value.localId = "motto-1";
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
    settings.floorZero = false;
    PointStore::shared().saveSettings(settings);
    PointStore::shared().apply(li.profile.localId, "纪律提醒", -5);

    const QString path = StudentExcelService::exportAll();
    EXPECT_EQ(QFileInfo(path).fileName(), "学生名单_2026-03-01.xlsx");
    const QStringList lines = readBack(path);
    ASSERT_EQ(lines.size(), 4);
    const QStringList header = lines[1].split('|');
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
    EXPECT_EQ(second["住宿类型"] + second["宿舍号"] + second["在校就餐"] + second["上下学方式"], "寄宿302否");
    EXPECT_EQ(second["座右铭"], "天天向上");
}

TEST_F(StudentExcelServiceTest, CellParsersReadWhatTeachersType)
{
    using namespace StudentExcelService;
    EXPECT_EQ(parseRelation("外祖父"), GuardianRelation::maternalGrandfather());
    EXPECT_EQ(parseRelation("母亲"), GuardianRelation::mother());
    EXPECT_EQ(parseRelation(" "), GuardianRelation::father());
    EXPECT_EQ(parseRelation("爸爸").rawValue(), "爸爸");
    for (const char* text : {"2015年06月01日", "2015/06/01", "2015.6.1", "2015-06-01", "2015年6月1日"}) {
        EXPECT_EQ(parseBirthday(QString::fromUtf8(text)), "2015-06-01") << text;
    }
    for (const char* text : {"", "明年", "2015-02-30", "12345"}) {
        EXPECT_EQ(parseBirthday(QString::fromUtf8(text)), std::nullopt) << text;
    }
    EXPECT_EQ(parseSituations("单亲,留守"), (QList<FamilySituation>{FamilySituation::SingleParent, FamilySituation::LeftBehind}));
    EXPECT_TRUE(parseSituations("重组").isEmpty());
    EXPECT_EQ(parseTriState("Y"), TriState::Yes);
    EXPECT_EQ(parseTriState("N"), TriState::No);
    EXPECT_EQ(parseTriState("不确定"), TriState::Unknown);
    EXPECT_EQ(parseCommuteMode("公交车"), CommuteMode::Other);
    EXPECT_EQ(parseCommuteMode("parentPickup"), CommuteMode::ParentPickup);
    EXPECT_EQ(parseCommuteMode(""), CommuteMode::Unknown);
    EXPECT_EQ(parseResidenceType("寄宿生"), ResidenceType::Boarding);
    EXPECT_EQ(parseGender("f"), Gender::Female);
}

// A date serial is a calendar day: the machine's time zone must not move it.
TEST_F(StudentExcelServiceTest, DateSerialsGiveTheSameDayInEveryTimeZone)
{
    const QByteArray saved = qgetenv("TZ");
    for (const char* zone : {"America/New_York", "Asia/Shanghai", "Pacific/Kiritimati"}) {
        qputenv("TZ", zone);
        tzset();
        EXPECT_EQ(StudentExcelService::parseBirthday("42370"), "2016-01-01") << zone;
        EXPECT_EQ(StudentExcelService::parseBirthday("42370.75"), "2016-01-01") << zone;
    }
    if (saved.isEmpty()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", saved);
    }
    tzset();
}

TEST_F(StudentExcelServiceTest, ImportCreatesAndUpdatesByNumberAndListsRowsItLeavesOut)
{
    addStudent("旧名", "2024001");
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
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(postedOnMainThread);
    EXPECT_EQ(loadNumber("2024001").profile.name, "张三");
    EXPECT_EQ(loadNumber("2024001").profile.gender, Gender::Female);
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 2);

    // Whole-sheet failures write nothing and announce nothing.
    const struct {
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
    EXPECT_EQ(posts, 1);
}

// A row the store refuses is left out alone: the rows around it stay written.
TEST_F(StudentExcelServiceTest, ARefusedRowUndoesOnlyItself)
{
    const StudentExcelImportResult result =
        import({{"姓名", "学号", "家长电话"}, {"张三", "1", "13800000001"}, {"李四", "2", "123"}, {"王五", "3", ""}});
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(result.skipped, (QList<StudentExcelImportResult::SkippedRow>{{3, "请填写有效的家长联系电话"}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_guardians"), 1);
}

TEST_F(StudentExcelServiceTest, SkippedRowsAreNamedByTheRowsTheSpreadsheetShows)
{
    // A blank line in the file still counts as a row of the sheet.
    const QByteArray csv = "姓名,学号\n张三,\n\n李四,\n";
    const StudentExcelImportResult result = StudentExcelService::importTable(ExcelIO::readNumberedCSV(csv));
    EXPECT_EQ(result.skipped, (QList<StudentExcelImportResult::SkippedRow>{{2, "学号为空"}, {4, "学号为空"}}));

    QList<QStringList> many{{"姓名", "学号"}};
    for (int i = 0; i < 15; ++i) {
        many.append({QStringLiteral("学生%1").arg(i), ""});
    }
    many.append(QStringList{"张三", "1"});
    const QStringList lines = import(many).summary().split('\n');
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
    EXPECT_EQ(student.profile.birthday, "2015-06-01");
    EXPECT_EQ(student.profile.familySituations.size(), 2);
    EXPECT_EQ(student.residence.commuteMode, CommuteMode::SchoolBus);
    // A phone without a name is "家长"; a name without a phone makes no guardian.
    ASSERT_EQ(student.guardians.size(), 1);
    EXPECT_EQ(student.guardians.first().name, "家长");
}

TEST_F(StudentExcelServiceTest, UpdatesKeepWhatTheSheetLeavesOutAndGuardiansKeepTheirSlots)
{
    StudentAggregate stored = newStudent("张三", "1");
    stored.profile.gender = Gender::Female;
    stored.profile.homeAddress = "幸福路 1 号";
    GuardianRecord father = guardian(stored, "张父", "13800000001");
    GuardianRecord mother = guardian(stored, "张母", "13800000002");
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
    const StudentAggregate second = loadNumber("1");
    EXPECT_EQ(second.guardians[0].name + second.guardians[0].phone, "张父13900000001");
    EXPECT_EQ(second.guardians[1].name + second.guardians[1].phone, "李母13700000002");
    EXPECT_EQ(second.guardians[1].relation, GuardianRelation::maternalGrandmother());
}

TEST_F(StudentExcelServiceTest, UnknownHeadingsBecomeOwnColumnsOnceInSheetOrder)
{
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
    values.sort();
    EXPECT_EQ(values, QStringList({"加油", "画画"}));
}

// The class the teacher confirmed for is the only one written, and only while
// it is still the class on screen.
TEST_F(StudentExcelServiceTest, RowsAreNotWrittenOnceTheTeacherSwitchedClass)
{
    const QString confirmed = classId;
    const QString other = addClass("二班");
    ClassStore::shared().switchTo(other);
    posts = 0;
    StudentExcelImportResult result;
    {
        const PinnedClass pin(confirmed);
        result = StudentExcelService::importTable(sheet({{"姓名", "学号"}, {"张三", "1"}, {"李四", "2"}}));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(result.created, 0);
    EXPECT_EQ(result.skipped, (QList<StudentExcelImportResult::SkippedRow>{{2, "班级已切换，请重新导入"},
                                                                           {3, "班级已切换，请重新导入"}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 0);
}
