/*
 * Tests timetable import and export from the outside: each case writes a real file, runs it
 * through the service, and compares the summary, the refusal text or the lessons left in the
 * store. Exported workbooks are read back by a Python script, so a mistake shared by the service's
 * own writer and reader would still show. The tests run on one current class, with the clock and
 * the term start pinned so that week numbers and file names are fixed. An import either returns a
 * result with counts and skipped rows or throws, and the two outcomes are told apart by whether
 * messageOf gives an empty text.
 */
#include "timetable/TimetableExcelService.h"

#include "CraftedWorkbook.h"
#include "ExternalTool.h"
#include "TimetableFixture.h"
#include "platform/Clock.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Rule = TimetableWeekRule;

// Adds file and workbook helpers to the timetable fixture. Expected subjects are written as store
// codes such as math, while the sheets use the Chinese names, so a matching code also proves that
// the name was translated.
class TimetableExcelServiceTest : public TimetableFixture {
protected:
    void SetUp() override
    {
        TimetableFixture::SetUp();
        // The term starts on Monday 3 March, so week 2 begins on the 10th and week 3 on the 17th.
        // The 19th therefore lies in week 3, an odd week, and the export test relies on both that
        // number and the date.
        Clock::setFixed(QDateTime(QDate(2025, 3, 19), QTime(9, 0)));
        TimetableSettings term = store().currentBoard().settings();
        term.termStartDate = "2025-03-03";
        store().saveSettings(term);
        // Some tests compare the list of notifications exactly, so anything delivered while the
        // term was being saved must not count.
        posted.clear();
    }

    QString csv(const QString& text, const QString& name = "课表.csv")
    {
        // Calls with the same name reuse one path, and opening with WriteOnly empties the old file
        // first. A path handed out earlier then holds the newer text. The file is closed when the
        // local QFile goes out of scope, so the bytes are on disk before an import opens the path.
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }

    TimetableExcelImportResult import(const QString& text, bool replace = false)
    {
        // Passes the class that was current in SetUp as the confirmed one. A test of the class
        // check has to call importFile itself with another id.
        return TimetableExcelService::importFile(csv(text), replace, classId);
    }

    QStringList slot(TimetableWeekday day, const QString& period)
    {
        // Keeps the order in which the store returns the lessons, so comparisons also check that
        // order. An unknown period title records a failure in periodTitled instead of passing as
        // an empty slot.
        QStringList subjects;
        for (const TimetableLesson& lesson : store().lessonsAt(day, periodTitled(period).localId)) {
            subjects.append(lesson.subject.code());
        }
        return subjects;
    }

    // The sheet as python3's zipfile and XML modules read it: its name and
    // its rows, blank cells filled in.
    static std::pair<QString, QJsonArray> readBack(const QString& path)
    {
        // The script turns a cell's column letters into a number in base 26, so C is 3 and AB is
        // 1*26+2 = 28, and pads the row up to that column. A row whose first cell is C1 gets two
        // blanks in front. Only the text in t elements is collected, so a cell stored as a bare
        // number would read as blank. The testzip assertion makes a damaged archive end the script
        // with a nonzero exit code.
        const ToolResult python = runTool(
            "python3",
            {"-c",
             "import sys,json,re,zipfile\n"
             "from xml.dom import minidom\n"
             "z=zipfile.ZipFile(sys.argv[1])\n"
             "assert z.testzip() is None\n"
             "name=minidom.parseString(z.read('xl/"
             "workbook.xml')).getElementsByTagName('sheet')[0].getAttribute('name')\n"
             "rows=[]\n"
             "for r in minidom.parseString(z.read('xl/worksheets/sheet1.xml')).getElementsByTagName('row'):\n"
             "  row=[]\n"
             "  for c in r.getElementsByTagName('c'):\n"
             "    col=0\n"
             "    for ch in re.match('[A-Z]+',c.getAttribute('r')).group(0): col=col*26+ord(ch)-64\n"
             "    row+=['']*(col-1-len(row))\n"
             "    row.append(''.join(t.firstChild.data if t.firstChild else '' for t in "
             "c.getElementsByTagName('t')))\n"
             "  rows.append(row)\n"
             "print(json.dumps({'name':name,'rows':rows}))",
             path});
        // On failure the script's output is printed as the reason. The check does not stop the
        // function, so the caller then gets whatever could be parsed, usually an empty name and no
        // rows.
        EXPECT_EQ(python.exitCode, 0) << python.output.constData();
        const QJsonObject sheet = QJsonDocument::fromJson(python.output).object();
        return {sheet["name"].toString(), sheet["rows"].toArray()};
    }

    static QStringList row(const QJsonArray& rows, int index)
    {
        QStringList cells;
        for (const QJsonValue& cell : rows[index].toArray()) {
            cells.append(cell.toString());
        }
        // Trailing blanks are dropped so that a test need not care whether the writer emits empty
        // cells at the end of a row. Blanks between filled cells stay, because they show which
        // column a value is in.
        while (!cells.isEmpty() && cells.last().isEmpty()) {
            cells.removeLast();
        }
        return cells;
    }

    QTemporaryDir files;
};

// Eight columns, so a data row that fills only the first three ends in five commas. It counts as
// row 1, which is why the first data row is named 第2行 in the messages.
const QString header = "星期,节次,科目,教室,任课教师,上课周次,自定义周次,备注\n";

} // namespace

TEST_F(TimetableExcelServiceTest, TemplateAndExportAsAnotherReaderSeesThem)
{
    const QString templatePath = TimetableExcelService::templateFile();
    EXPECT_EQ(QFileInfo(templatePath).fileName(), "课程表导入模板.xlsx");
    auto [name, rows] = readBack(templatePath);
    EXPECT_EQ(name, "课程表");
    // The heading row and four sample lessons. The samples show weekly, odd, even and custom
    // rules, and only the custom one fills the weeks column.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(row(rows, 0), TimetableExcelService::headers());
    EXPECT_EQ(row(rows, 1), (QStringList{"周一", "早读", "语文", "三年二班", "", "每周"}));
    EXPECT_EQ(row(rows, 2), (QStringList{"周一", "第1节", "数学", "", "", "单周"}));
    EXPECT_EQ(row(rows, 3), (QStringList{"周二", "早读", "英语", "", "王老师", "双周"}));
    EXPECT_EQ(row(rows, 4), (QStringList{"周三", "早读", "体育", "操场", "", "自定义周次", "1,3,5-8"}));

    // With six days shown the grid gains a Saturday column, which the lesson saved next needs in
    // order to appear in the export.
    store().saveWeekdayCount(6);
    TimetableLesson lesson = lessonAt(TimetableWeekday::Saturday, "第1节", "math");
    lesson.classroom = "301";
    store().saveLesson(lesson, false);
    // Four lessons can share 第2节 on Monday because their weeks do not overlap. The cell checked
    // below lists only the first three, with each range written out week by week.
    for (const char* weeks : {"1-5", "6-10", "11-15", "16-20"}) {
        savedLesson(TimetableWeekday::Monday, "第2节", "english", Rule::Custom, weeks);
    }
    const QString exportPath = TimetableExcelService::exportFile(TimetableWeekFilter::All);
    EXPECT_EQ(QFileInfo(exportPath).fileName(), "课程表_2025-03-19.xlsx");
    std::tie(name, rows) = readBack(exportPath);
    EXPECT_EQ(name, "课程表");
    // A title row, a row of weekdays and one row for each of the twelve default periods. Row 2 is
    // therefore 早读 and row 3 is 第1节.
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(row(rows, 0), QStringList{"班级课表 · 全部周次"});
    EXPECT_EQ(row(rows, 1), (QStringList{"节次", "一", "二", "三", "四", "五", "六"}));
    EXPECT_EQ(row(rows, 2), QStringList{"早读"});
    EXPECT_EQ(row(rows, 3), (QStringList{"第1节", "", "", "", "", "", "数学\n301"}));
    EXPECT_EQ(row(rows, 4).value(1), "英语·1,2,3,4,5\n英语·6,7,8,9,10\n英语·11,12,13,14,15");
    std::tie(name, rows) = readBack(TimetableExcelService::exportFile(TimetableWeekFilter::Current));
    EXPECT_EQ(row(rows, 0), QStringList{"班级课表 · 本学期第 3 周（单周）"});
}

TEST_F(TimetableExcelServiceTest, ImportReadsHeadersWeekdaysPeriodsAndRules)
{
    // The default board ends its numbered periods at 第8节, so 第10节 must exist before the import.
    // Adding it may send a notification, hence the clear that follows.
    store().addPeriod("第10节", "19:00", "19:40", "", 0);
    posted.clear();
    // Rows 2 to 6 spell Sunday in five ways, and odd and even lessons share a slot without
    // overlapping. Rows 7 to 11 each fail for their own reason. Row 12 holds nothing but a note
    // and is neither written nor listed as skipped. Row 13 has a rule that is not recognised, so
    // it becomes weekly. That makes 5 + 1 = 6 lessons written and 5 rows skipped.
    const TimetableExcelImportResult result = import(" *周 ,课时, 课程* ,地点,老师,单双周,周次列表,说明\n"
                                                     "星期天,第10节,数学,,,单,,\n"
                                                     "周日,10,语文,,,双,,\n"
                                                     "日,第1节课,英语,301,王老师,双,,带尺子\n"
                                                     "天,第1节,音乐,,,单,,\n"
                                                     "7,早读,体育,,,自定义周次,3-1,\n"
                                                     "礼拜一,第1节,语文,,,,,\n"
                                                     "Monday,第1节,语文,,,,,\n"
                                                     "周一,第99节,语文,,,,,\n"
                                                     "周一,第2节,,,,,,\n"
                                                     "周一,第3节,历史,,,自,,\n"
                                                     ",,,,,,,只有备注\n"
                                                     "周二,第2节,地理,,,隔周,9,\n");
    EXPECT_EQ(result.lessonsWritten, 6);
    EXPECT_EQ(result.summary(),
              "写入 6 节课\n其中 5 节在周日，当前课表为五天制，切换为七天制后可见\n跳过 5 行：\n"
              "第7行：无法识别星期「礼拜一」\n"
              "第8行：无法识别星期「Monday」\n"
              "第9行：找不到节次「第99节」，请先在设置里添加\n"
              "第10行：科目为空\n"
              "第11行：自定义周次不能为空");
    // One notification for the whole import, not one for each of the six lessons.
    EXPECT_EQ(posted, QStringList{StoreNotifications::timetableDidChange});
    // Both slots come back in file order: here the odd-week lesson is first, in 第1节 the even-week
    // one. The order therefore does not come from the week rule.
    EXPECT_EQ(slot(TimetableWeekday::Sunday, "第10节"), (QStringList{"math", "chinese"}));
    EXPECT_EQ(slot(TimetableWeekday::Sunday, "第1节"), (QStringList{"english", "music"}));
    const QList<TimetableLesson> english =
        store().lessonsAt(TimetableWeekday::Sunday, periodTitled("第1节").localId);
    EXPECT_EQ(english.first().weekRule, Rule::Even);
    EXPECT_EQ(english.first().teacher, std::optional<QString>("王老师"));
    EXPECT_EQ(english.first().note, std::optional<QString>("带尺子"));
    // The reversed range 3-1 from the sheet is stored as an ascending list of single weeks.
    EXPECT_EQ(store().lessonsAt(TimetableWeekday::Sunday, periodTitled("早读").localId).first().weekCustom,
              std::optional<QString>("1,2,3"));
    const TimetableLesson geography =
        store().lessonsAt(TimetableWeekday::Tuesday, periodTitled("第2节").localId).first();
    // The 9 in the weeks column is dropped along with the unknown rule, so no custom weeks stay
    // behind on a weekly lesson.
    EXPECT_EQ(geography.weekRule, Rule::Every);
    EXPECT_EQ(geography.weekCustom, std::nullopt);
}

// A week rule written with characters that do not show, as pasted from a web
// page or a chat, is the rule it names, not 每周 without a word.
TEST_F(TimetableExcelServiceTest, AWeekRuleWithCharactersThatDoNotShowIsTheRuleItNames)
{
    import(QString::fromUtf16(u"星期,节次,科目,单双周,周次列表\n"
                              u"周一,第1节,数学,单\u200B周,\n"
                              u"周一,第2节,语文,\u2060双,\n"
                              u"周一,第3节,英语,\u3164自定义周次\uFE0F,2-4\n"));
    // Gives no value when the slot is empty, so a row that was not imported shows up as a failed
    // comparison instead of reading the first item of an empty list.
    const auto ruleAt = [&](const char* period) {
        const QList<TimetableLesson> lessons =
            store().lessonsAt(TimetableWeekday::Monday, periodTitled(QString::fromUtf8(period)).localId);
        return lessons.isEmpty() ? std::nullopt : std::optional(lessons.first().weekRule);
    };
    EXPECT_EQ(ruleAt("第1节"), Rule::Odd);
    EXPECT_EQ(ruleAt("第2节"), Rule::Even);
    EXPECT_EQ(ruleAt("第3节"), Rule::Custom);
}

// Lessons on days the board does not show are written all the same, and the
// summary says where they went and how to see them.
TEST_F(TimetableExcelServiceTest, LessonsPastTheBoardsDaysAreWrittenAndNamed)
{
    // The advice depends on the latest day used. With lessons on Saturday alone, six or seven days
    // would show them; one lesson on Sunday leaves only seven. In the second case 1-2 on Saturday
    // counts as two lessons, and the second Sunday lesson is refused as an overlap, which gives 3
    // written and row 4 skipped. Saturday is named before Sunday although the file has Sunday
    // first.
    const struct {
        int days;
        QString rows;
        QString summary;
        // The subjects of 周六 第1节, then of 周日 第1节.
        QStringList weekend;
    } cases[] = {
        {5,
         "周一,第1节,语文\n周六,第1节,数学\n周六,第2节,英语\n周二,第1节,音乐\n",
         "写入 4 节课\n其中 2 节在周六，当前课表为五天制，切换为六天或七天制后可见",
         {"math"}},
        {5,
         "周日,第1节,英语\n周六,1-2,数学\n周日,第1节,美术\n",
         "写入 3 节课\n其中 2 节在周六、1 节在周日，当前课表为五天制，切换为七天制后可见\n跳过 1 行：\n"
         "第4行：该节次在所选周次已有课程，请改周次或编辑已有课程",
         {"math", "english"}},
        {6,
         "周六,第1节,数学\n周日,第1节,英语\n",
         "写入 2 节课\n其中 1 节在周日，当前课表为六天制，切换为七天制后可见",
         {"math", "english"}},
        {7, "周六,第1节,数学\n周日,第1节,英语\n", "写入 2 节课", {"math", "english"}},
    };
    for (const auto& c : cases) {
        TimetableSettings term = store().currentBoard().settings();
        term.weekdayCount = c.days;
        store().saveSettings(term);
        // Lessons left from the previous case would overlap the new rows and turn them into
        // skipped ones.
        store().clearAllLessons(false);
        EXPECT_EQ(import("星期,节次,科目\n" + c.rows).summary(), c.summary) << c.days;
        EXPECT_EQ(slot(TimetableWeekday::Saturday, "第1节") + slot(TimetableWeekday::Sunday, "第1节"),
                  c.weekend)
            << c.days;
    }
}

TEST_F(TimetableExcelServiceTest, PeriodCellsMatchInOrderOfStrictness)
{
    // Fetched before 第10节 is added, so the last check can show that 10 finds nothing on such a
    // board instead of falling back to 第1节.
    const QList<TimetablePeriod> periods = store().listPeriods(store().currentBoard().localId);
    store().addPeriod("第10节", "19:00", "19:40", "", 0);
    const QList<TimetablePeriod> withTenth = store().listPeriods(store().currentBoard().localId);
    // A null period means that the cell must match nothing. Whole numbers written with decimals,
    // such as 1.0 and 10.00, count as period numbers, while 1.5 is not rounded to a neighbour.
    const struct {
        const char* cell;
        const char* period;
    } cases[] = {
        {"第10节", "第10节"},
        {"10", "第10节"},
        {"第1节课", "第1节"},
        {"1", "第1节"},
        {"早读  07:30–08:00", "早读"},
        {"第 2 节", "第2节"},
        {"+3", "第3节"},
        {"1.0", "第1节"},
        {"10.00", "第10节"},
        {"1.5", nullptr},
        {"x", nullptr},
        {" ", nullptr},
    };
    for (const auto& c : cases) {
        const auto matched = TimetableExcelService::matchPeriod(QString::fromUtf8(c.cell), withTenth);
        EXPECT_EQ(matched ? matched->title : QString(), c.period ? QString::fromUtf8(c.period) : QString())
            << c.cell;
    }
    EXPECT_FALSE(TimetableExcelService::matchPeriod("10", periods));
}

// Periods as timetables write them: in Chinese numerals, counted within a
// part of the day, and double periods that fill two periods with one lesson.
TEST_F(TimetableExcelServiceTest, PeriodsWrittenInWordsAndDoublePeriods)
{
    // The default board (早读, 第1节 … 第4节, 午餐, 午休, 第5节 … 第8节, 课后延时)
    // with an evening: 第9节 and 第10节 before 20:00, 第11节 and 第12节 after.
    for (const auto& [title, start, end] : {std::tuple{"第9节", "18:30", "19:10"},
                                            {"第10节", "19:20", "20:00"},
                                            {"第11节", "20:10", "20:50"},
                                            {"第12节", "21:00", "21:40"}}) {
        store().addPeriod(title, start, end, "", 0);
    }
    // Each case has a single data row, so a row that cannot be placed makes the whole import
    // refuse. The message then counts 1 row and names row 2, with the cell quoted as it was
    // written.
    const QString missing =
        "有 1 行无法导入，现有课程没有改动。请改正后再导入：\n第2行：找不到节次「%1」，请先在设置里添加";
    // Counting within a part of the day skips the untitled-number periods: 下午第1节 is 第5节, past 午餐
    // and 午休, and 晚上第1节 is 第9节, past 课后延时. A part of the day is binding, so 上午第5节 is refused
    // although 第5节 exists in the afternoon. A double period is taken whole or not at all: 12-13
    // does not fill 第12节 alone. The quotes around 1,2 keep its comma inside one CSV cell.
    const struct {
        QString cell;
        // The periods the lesson fills, or the refusal.
        QString outcome;
    } cases[] = {
        {"第一节", "第1节"},
        {"第五节", "第5节"},
        {"第十二节", "第12节"},
        {"上午第1节", "第1节"},
        {"上午第四节", "第4节"},
        {"下午第1节", "第5节"},
        {"下午第4节", "第8节"},
        {"晚上第1节", "第9节"},
        {"晚上第三节", "第11节"},
        {"1-2", "第1节 第2节"},
        {"1、2", "第1节 第2节"},
        {"\"1,2\"", "第1节 第2节"},
        {"第1-2节", "第1节 第2节"},
        {"第1-3节", "第1节 第2节 第3节"},
        {"第三、四节", "第3节 第4节"},
        {"下午第1-2节", "第5节 第6节"},
        {"上午第5节", missing.arg("上午第5节")},
        {"下午第十节", missing.arg("下午第十节")},
        {"第十三节", missing.arg("第十三节")},
        {"12-13", missing.arg("12-13")},
    };
    for (const auto& c : cases) {
        store().clearAllLessons(false);
        QStringList filled;
        const QString refusal = messageOf([&] {
            import(header + "周四," + c.cell + ",科学,,,,,\n");
            const TimetableSnapshot snapshot = store().loadSnapshot(store().currentBoard().localId);
            // Walks the periods in board order and asks for lessons of all weeks, so the joined
            // titles show which periods the one row filled.
            for (const TimetablePeriod& period : snapshot.periods) {
                if (!snapshot
                         .lessonsVisible(TimetableWeekday::Thursday, period.localId, TimetableWeekFilter::All,
                                         1)
                         .isEmpty()) {
                    filled.append(period.title);
                }
            }
        });
        EXPECT_EQ(refusal.isEmpty() ? filled.join(' ') : refusal, c.outcome) << c.cell.toStdString();
    }
}

// Scripts write formulas without their results: openpyxl leaves the value out,
// XlsxWriter writes 0 and asks for the workbook to be computed when opened.
// Such a row is named at the formula instead of stored without the value or
// skipped as blank.
TEST_F(TimetableExcelServiceTest, FormulasWithoutResultsAreNamed)
{
    // Row 2 lacks only the teacher's result, row 3 consists of formulas alone, and row 5 carries a
    // stored 0 for its subject. Row 4 has no formula and must still be imported. Row 3 is reported
    // once, at its leftmost formula, 星期.
    const CraftedSheet sheet{
        "课表",
        craftedRow(1, {"星期", "节次", "科目", "任课教师"}) +
            craftedRow(2, {"周一", "#1", "语文", "=VLOOKUP(C2,教师!A:B,2,0)"}) +
            craftedRow(3, {"=A2", "=B2+1", "=C2"}) + craftedRow(4, {"周二", "#2", "数学"}) +
            "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>周三</t></is></c><c r=\"B5\"><v>1</v></c>"
            "<c r=\"C5\"><f>C4</f><v>0</v></c></row>"};
    const QString path = writtenFile(files.filePath("课表.xlsx"), craftedWorkbook({sheet}, 0, true));
    const QString reason = "：公式没有计算结果，请在表格程序中打开并保存后再导入";
    EXPECT_EQ(TimetableExcelService::importFile(path, false, classId).summary(),
              "写入 1 节课\n跳过 3 行：\n第2行「任课教师」" + reason + "\n第3行「星期」" + reason +
                  "\n第5行「科目」" + reason);
    EXPECT_EQ(slot(TimetableWeekday::Tuesday, "第2节"), QStringList{"math"});
    // The teacher is optional in other rows, yet a missing result there holds back the whole
    // lesson instead of storing it without a teacher.
    EXPECT_TRUE(slot(TimetableWeekday::Monday, "第1节").isEmpty());
}

TEST_F(TimetableExcelServiceTest, SkippedRowsAreNamedAsTheSpreadsheetNumbersThem)
{
    QString text = header + "周一,第1节,语文,,,,,\n\n\n";
    // Eleven bad rows are more than the summary lists, which brings out its closing line.
    for (int i = 0; i < 11; ++i) {
        text += "周八,第1节,语文,,,,,\n";
    }
    const TimetableExcelImportResult result = import(text);
    EXPECT_EQ(result.lessonsWritten, 1);
    ASSERT_EQ(result.skipped.size(), 11);
    // Two blank lines stand between the first lesson (row 2) and the first bad row.
    EXPECT_EQ(result.skipped.first().row, 5);
    const QStringList lines = result.summary().split('\n');
    // One line for the lesson written, one for the number skipped, eight named rows and the
    // closing line. Of the 11 skipped rows, 11 - 8 = 3 are left for that last line.
    EXPECT_EQ(lines.size(), 2 + 8 + 1);
    EXPECT_EQ(lines.last(), "…其余 3 行略");
}

TEST_F(TimetableExcelServiceTest, RefusedFiles)
{
    // The first file has a complete heading but no rows. Each of the others lacks one of the three
    // required columns, and the message names the one that is missing.
    const struct {
        QString text;
        const char* message;
    } cases[] = {
        {header, "没有读到有效课程行。请使用带「星期 / 节次 / 科目」的模板。"},
        {"节次,科目\n第1节,语文\n", "表头需包含「星期」。请先下载模板。"},
        {"星期,科目\n周一,语文\n", "表头需包含「节次」。请先下载模板。"},
        {"星期,节次\n周一,第1节\n", "表头需包含「科目」。请先下载模板。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf([&] { import(c.text); }), QString::fromUtf8(c.message));
    }
    const QString xls = files.filePath("old.xls");
    QFile file(xls);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(64, '\0'));
    // The QFile is still in scope when the import runs, so it has to be closed here for the bytes
    // to be on disk.
    file.close();
    EXPECT_EQ(messageOf([&] { TimetableExcelService::importFile(xls, true, classId); }),
              "这是旧版 Excel（.xls），应用无法直接导入。请用电脑上的 Excel 或 WPS 打开，另存为 .xlsx 或 "
              ".csv 后再导入。");

    store().restoreDefaultPeriods();
    // Leaves the board without a single period. The row imported next is well formed, so the
    // refusal must come from the empty board and not from the row.
    for (const TimetablePeriod& period : store().listPeriods(store().currentBoard().localId)) {
        store().deletePeriod(period.localId);
    }
    EXPECT_EQ(messageOf([&] { import(header + "周一,第1节,语文,,,,,\n"); }),
              "还没有节次，请先在课表设置里添加节次再导入。");
}

TEST_F(TimetableExcelServiceTest, AReplaceKeepsTheBoardUnlessItWritesSomething)
{
    savedLesson(TimetableWeekday::Monday, "第1节", "math");
    // Rows the store refuses (weeks outside the term, an overlap) are skipped alone.
    const TimetableExcelImportResult refused = import(
        header + "周二,第1节,语文,,,自定义周次,30-35,\n周二,第2节,语文,,,,,\n周二,第2节,数学,,,单周,,\n",
        true);
    EXPECT_EQ(refused.lessonsWritten, 1);
    EXPECT_EQ(slot(TimetableWeekday::Monday, "第1节"), QStringList());

    // A replace whose every row is refused removes nothing and says why.
    savedLesson(TimetableWeekday::Monday, "第1节", "math");
    EXPECT_EQ(messageOf([&] { import(header + "周二,第3节,语文,,,自定义周次,30-35,\n", true); }),
              "有 1 行无法导入，现有课程没有改动。请改正后再导入：\n第2行：自定义周次请填写如 1,3,5-8");
    EXPECT_EQ(slot(TimetableWeekday::Monday, "第1节"), QStringList{"math"});

    // A database failure halfway takes the whole import back.
    db().execute("CREATE TRIGGER refuse_music BEFORE INSERT ON timetable_lessons WHEN NEW.subject = 'music' "
                 "BEGIN SELECT RAISE(ABORT, 'disk'); END");
    posted.clear();
    // Only checks that some message arrives, as its wording comes from the database error.
    EXPECT_NE(messageOf([&] { import(header + "周三,第1节,语文,,,,,\n周三,第2节,音乐,,,,,\n", true); }), "");
    EXPECT_EQ(slot(TimetableWeekday::Monday, "第1节"), QStringList{"math"});
    EXPECT_TRUE(slot(TimetableWeekday::Wednesday, "第1节").isEmpty());
    EXPECT_TRUE(posted.isEmpty());

    // The class the teacher confirmed the import for must still be current.
    EXPECT_EQ(messageOf([&] {
                  TimetableExcelService::importFile(csv(header + "周三,第1节,语文,,,,,\n"), false, "other");
              }),
              "班级已切换，请重新导入");
}

// A file none of whose rows gives a lesson writes nothing and removes nothing,
// with a replace or without: the refusal names each row and why.
TEST_F(TimetableExcelServiceTest, AFileThatWritesNoLessonChangesNothing)
{
    savedLesson(TimetableWeekday::Monday, "第1节", "math");
    savedLesson(TimetableWeekday::Tuesday, "第2节", "english");
    // Pairs each lesson's id with its subject, so a lesson deleted and written again under a new
    // id would count as a change. Sorting removes any dependence on the order in the snapshot.
    const auto lessons = [this] {
        QStringList ids;
        for (const TimetableLesson& lesson :
             store().loadSnapshot(store().currentBoard().localId).allLessons) {
            ids.append(lesson.localId + lesson.subject.code());
        }
        ids.sort();
        return ids;
    };
    const QStringList before = lessons();
    const QString head = "有 %1 行无法导入，现有课程没有改动。请改正后再导入：";
    const QString unreadable = header + "礼拜八,第1节,语文,,,,,\n周三,第99节,语文,,,,,\n";
    const QString unreadableWhy =
        head.arg(2) + "\n第2行：无法识别星期「礼拜八」\n第3行：找不到节次「第99节」，请先在设置里添加";
    // Two kinds of failure are covered: cells that cannot be read, and readable rows that the
    // store turns down. In the last case both rows meet the math lesson already on Monday 第1节, so
    // neither is stored and both are named.
    const struct {
        const char* name;
        QString csv;
        bool replace;
        QString refusal;
    } cases[] = {
        {"rows that cannot be read, replacing", unreadable, true, unreadableWhy},
        {"rows that cannot be read, adding", unreadable, false, unreadableWhy},
        {"a row the board refuses, replacing", header + "周三,第1节,语文,,,自定义周次,30-35,\n", true,
         head.arg(1) + "\n第2行：自定义周次请填写如 1,3,5-8"},
        {"rows the board refuses, adding", header + "周一,第1节,语文,,,,,\n周一,第1节,语文,,,,,\n", false,
         head.arg(2) + "\n第2行：该节次在所选周次已有课程，请改周次或编辑已有课程"
                       "\n第3行：该节次在所选周次已有课程，请改周次或编辑已有课程"},
    };
    for (const auto& c : cases) {
        // Saving the two lessons beforehand, or an earlier case, must not leave entries that hide
        // whether this import announced anything.
        posted.clear();
        EXPECT_EQ(messageOf([&] { import(c.csv, c.replace); }), c.refusal) << c.name;
        EXPECT_EQ(lessons(), before) << c.name;
        EXPECT_TRUE(posted.isEmpty()) << c.name;
    }
}

namespace {

// A timetable sheet as a teaching office or a teacher makes it.
struct TimetableSheetCase {
    const char* name;
    // The whole file including its heading, because several cases differ only in how the heading
    // is written or where it stands.
    QString csv;
    // The summary, or the refusal.
    QString outcome;
    // "周一 第1节 chinese 教室 教师" of each lesson.
    QStringList lessons;
};

// GoogleTest finds this function through the namespace of the parameter type and uses it in test
// listings and failure output. Without it the struct would be printed as raw bytes.
void PrintTo(const TimetableSheetCase& sheet, std::ostream* os)
{
    *os << sheet.name;
}

class TimetableSheetImportTest : public TimetableExcelServiceTest,
                                 public ::testing::WithParamInterface<TimetableSheetCase> {
protected:
    QStringList storedLessons()
    {
        const TimetableSnapshot snapshot = store().loadSnapshot(store().currentBoard().localId);
        QStringList lessons;
        for (const TimetableLesson& lesson : snapshot.allLessons) {
            const auto period =
                std::find_if(snapshot.periods.cbegin(), snapshot.periods.cend(),
                             [&](const TimetablePeriod& p) { return p.localId == lesson.periodLocalId; });
            // A missing classroom or teacher still takes its place in the join. A lesson with a
            // teacher but no classroom has two spaces before the teacher, and one with neither
            // ends in two spaces.
            lessons.append(QStringList{lesson.weekday.label(), period->title, lesson.subject.code(),
                                       lesson.classroom.value_or(""), lesson.teacher.value_or("")}
                               .join(' '));
        }
        // Expected lists must be in this order, which compares character codes and not days: 周三
        // sorts before 周二.
        lessons.sort();
        return lessons;
    }
};

TEST_P(TimetableSheetImportTest, ReadsTheLessonsOrSaysWhyNot)
{
    const TimetableSheetCase& sheet = GetParam();
    QString summary;
    // The summary stays empty when the import throws, so exactly one of the two texts is there to
    // compare with the outcome.
    const QString refusal = messageOf([&] { summary = import(sheet.csv).summary(); });
    EXPECT_EQ(refusal.isEmpty() ? summary : refusal, sheet.outcome);
    EXPECT_EQ(storedLessons(), sheet.lessons);
}

// Shared by two cases below, one whose heading spells the days as 星期一 and one that has bare 一
// under a title row.
const QString daysAcross = QStringLiteral(
    "这张表是星期横排的课表，无法直接导入。请改用每行一节课的列表：星期、节次、科目各占一列，可先下载模板。");

// A second line in the 科目 cell becomes the teacher when the first line is a known subject. 校本课 is
// stored as other without a teacher, and a filled teacher column wins over the cell. Title rows,
// page footers and repeated headings are passed over without being reported as skipped. The
// classroom case uses 51 characters, one past the limit of 50, and loses its whole row, not just
// the classroom.
INSTANTIATE_TEST_SUITE_P(
    TeachingOfficeSheets, TimetableSheetImportTest,
    ::testing::Values(
        TimetableSheetCase{"a 科目 cell holding the subject over its teacher",
                           "星期,节次,科目\n周一,第1节,\"语文\n张老师\"\n周二,第1节,\"校本课\n张老师\"\n",
                           "写入 2 节课",
                           {"周一 第1节 chinese  张老师", "周二 第1节 other  "}},
        TimetableSheetCase{"a teacher column before the teacher in the 科目 cell",
                           "星期,节次,科目,任课教师\n周一,第1节,\"数学\n张老师\",李老师\n",
                           "写入 1 节课",
                           {"周一 第1节 math  李老师"}},
        TimetableSheetCase{"上课地点 and 地点 as 教室",
                           "星期,节次,科目,上课地点\n周一,第1节,数学,301\n",
                           "写入 1 节课",
                           {"周一 第1节 math 301 "}},
        TimetableSheetCase{"地点 as 教室",
                           "星期,节次,科目,地点\n周三,第2节,英语,操场\n",
                           "写入 1 节课",
                           {"周三 第2节 english 操场 "}},
        TimetableSheetCase{"a title row above the header",
                           "2025 年春季课表\n星期,节次,科目\n周二,第2节,英语\n",
                           "写入 1 节课",
                           {"周二 第2节 english  "}},
        TimetableSheetCase{"a school's grid with the days across the top",
                           "节次,星期一,星期二,星期三,星期四,星期五\n第1节,语文,数学,英语,语文,数学\n",
                           daysAcross,
                           {}},
        TimetableSheetCase{"this program's own grid export",
                           "班级课表 · 全部周次\n节次,一,二,三,四,五\n第1节,语文,数学,,,\n",
                           daysAcross,
                           {}},
        TimetableSheetCase{"full-width digits in the weekday and the period",
                           "星期,节次,科目\n周１,２,语文\n",
                           "写入 1 节课",
                           {"周一 第2节 chinese  "}},
        TimetableSheetCase{"pandas' CSV: whole periods written 1.0, a blank one left empty",
                           "星期,节次,科目\n周一,1.0,语文\n周二,,数学\n周三,3.0,英语\n",
                           "写入 2 节课\n跳过 1 行：\n第3行：节次为空",
                           {"周一 第1节 chinese  ", "周三 第3节 english  "}},
        TimetableSheetCase{"a classroom too long to store",
                           "星期,节次,科目,教室\n周一,第1节,数学," + QString(51, QChar(u'室')) +
                               "\n周一,第2节,语文,301\n",
                           "写入 1 节课\n跳过 1 行：\n第2行「教室」：超过 50 字，未导入",
                           {"周一 第2节 chinese 301 "}},
        TimetableSheetCase{"a sheet printed on two pages",
                           "星期,节次,科目\n周一,第1节,语文\n第1页/共2页\n星期,节次,科目\n周二,第2节,数学\n",
                           "写入 2 节课",
                           {"周一 第1节 chinese  ", "周二 第2节 math  "}}));

} // namespace
