/*
 * Checks the spreadsheet side of grades: building the template, exporting one exam or all of them,
 * and reading score sheets in. A sheet is written as text or exported, passed to
 * GradeExcelService, and the outcome compared with the summary, the refusal message and what the
 * store then holds. Three imports are covered: a mixed sheet that finds or creates exams by row, a
 * sheet for one exam, and a sheet with a column per subject. A row that matches no student is
 * listed by its spreadsheet row number, while a sheet unfit as a whole is refused.
 */
#include "grades/GradeExcelService.h"

#include "GradeSheetFixture.h"
#include "InvisibleCharacters.h"
#include "RowStudentCases.h"
#include "grades/GradeSheetReading.h"
#include "storage/SheetColumnStore.h"

class GradeExcelServiceTest : public GradeSheetFixture {
protected:
    // Puts each exam on one line, so title, subject, date, kind and full score are compared
    // together. QString::number writes a whole full score without decimals, hence "120" in the
    // expectations.
    static QStringList titlesOf(const QList<ScoreExam>& exams)
    {
        QStringList titles;
        for (const ScoreExam& exam : exams) {
            titles.append(exam.title + "|" + exam.subject.code() + "|" + exam.examDate + "|" +
                          exam.examKind.rawValue() + "|" + QString::number(exam.fullScore));
        }
        return titles;
    }
};

TEST_F(GradeExcelServiceTest, TheTemplateHoldsTheChosenColumnsOverTheSampleRow)
{
    const QString path = GradeExcelService::templateFile();
    EXPECT_EQ(fileName(path), "成绩导入模板.xlsx");
    const Sheet sheet = readBack(path);
    EXPECT_EQ(sheet.name, "成绩");
    ASSERT_EQ(sheet.rows.size(), 2);
    EXPECT_EQ(sheet.rows[0], QStringList({"学号", "姓名", "分数", "考试名称", "科目", "类型", "日期", "满分"}));
    EXPECT_EQ(sheet.rows[1],
              QStringList({"2024001", "张三", "92", "第一单元测验", "语文", "单元测验", "2024-06-01", "100"}));
}

TEST_F(GradeExcelServiceTest, AnExamExportsPercentAndLevelWithTheNameCleanedUp)
{
    // These two columns are not in the template's default eight. Once switched on they follow
    // those eight, which is why the checks below look from index 8.
    SheetColumnStore::set("百分制", true, SheetColumnKind::Grade);
    SheetColumnStore::set("等级", true, SheetColumnKind::Grade);
    // The students are added as 03, 01, 02, so the row order checked below can only come from
    // sorting by student number.
    const QString a = addStudent("甲", "03");
    const QString b = addStudent("乙", "01");
    addStudent("丙", "02");
    // A slash cannot stand in a file name, so the name gets "3-5 测验" while the cells keep "3/5
    // 测验".
    const ScoreExam exam = addExam("3/5 测验", Subject::math(), "2024-03-05", 50);
    // The percent comes from the stored score, not from the rounded one in the sheet: 44.1665 of
    // 50 is 88.33, whereas the displayed 44.17 would give 88.34.
    setScores(exam, {{a, 45}, {b, 44.1665}});
    const QString path = GradeExcelService::exportExam(exam.localId);
    EXPECT_EQ(fileName(path), "成绩_数学_3-5 测验_2024-03-05.xlsx");
    const Sheet sheet = readBack(path);
    EXPECT_EQ(sheet.rows[0].mid(8), QStringList({"百分制", "等级"}));
    EXPECT_EQ(sheet.rows[1], QStringList({"01", "乙", "44.17", "3/5 测验", "数学", "单元测验", "2024-03-05", "50",
                                          "88.33", "良好"}));
    // A student without a score still gets a row, with score, percent and level blank. The row is
    // padded to ten cells because blank cells at its end may be missing when it is read back.
    EXPECT_EQ(padded(sheet.rows[2], 10),
              QStringList({"02", "丙", "", "3/5 测验", "数学", "单元测验", "2024-03-05", "50", "", ""}));
    EXPECT_EQ(sheet.rows[3][8] + "|" + sheet.rows[3][9], "90|优秀");

    // Beyond the full score the percent stops at 150; a full score of 0 gives 0.
    const ScoreExam high = addExam("月考", Subject::math(), "2024-04-05", 100);
    setScores(high, {{a, 100}});
    // Set by SQL after a valid score of 100 was stored, since a score above the full score is the
    // point here: 160 of 100 would be 160 percent and is cut to 150.
    db().execute("UPDATE student_scores SET score = 160 WHERE exam_local_id = ?", {SQLiteValue::text(high.localId)});
    EXPECT_EQ(readBack(GradeExcelService::exportExam(high.localId)).rows[3].mid(8), QStringList({"150", "优秀"}));
    // Dividing by this full score would have no usable result. The level follows the percent of 0,
    // although the score itself is still 160.
    db().execute("UPDATE score_exams SET full_score = 0 WHERE local_id = ?", {SQLiteValue::text(high.localId)});
    EXPECT_EQ(readBack(GradeExcelService::exportExam(high.localId)).rows[3].mid(8), QStringList({"0", "待及格"}));
}

TEST_F(GradeExcelServiceTest, TheAllExamsExportHasOneColumnPerExamWhateverTheColumnChoice)
{
    // The title column is switched off to show that this export does not look at the column
    // choice: its headings still carry the titles.
    SheetColumnStore::set("考试名称", false, SheetColumnKind::Grade);
    const QString a = addStudent("甲", "02");
    const QString b = addStudent("乙", "01");
    const ScoreExam midterm = addExam("期中", Subject::math(), "2024-03-05");
    const ScoreExam quiz = addExam("周测", Subject::chinese(), "2024-04-01");
    setScores(midterm, {{a, 92.5}, {b, 80}});
    setScores(quiz, {{b, 70}});
    const QString path = GradeExcelService::exportAll();
    // The export is named after today, which is 2024-06-01 in these tests.
    EXPECT_EQ(fileName(path), "成绩总表_2024-06-01.xlsx");
    const Sheet sheet = readBack(path);
    EXPECT_EQ(sheet.name, "成绩总表");
    // Exam columns run from the latest date to the earliest, each headed by date, subject and
    // title, so two exams of one subject stay apart.
    EXPECT_EQ(sheet.rows[0], QStringList({"学号", "姓名", "2024-04-01-语文-周测", "2024-03-05-数学-期中"}));
    EXPECT_EQ(sheet.rows[1], QStringList({"01", "乙", "70", "80"}));
    // A missing score is a blank cell, not a 0, so it cannot be taken for a mark.
    EXPECT_EQ(padded(sheet.rows[2], 4), QStringList({"02", "甲", "", "92.5"}));
}

TEST(GradeSheetReadingTest, HeadersAndDatesAreReadAsTeachersWriteThem)
{
    // The map goes from the program's own column name to a zero-based position; -1 in the lookups
    // stands for a column not found.
    const SheetImportConventions::HeaderMap map =
        GradeSheetReading::columnIndex({"学号", "学生姓名", "成 绩*", "总分", "考试日期"});
    // The third heading is 成 绩*: the space and the star are ignored, and 成绩 is another name for
    // 分数.
    EXPECT_EQ(map.value("分数", -1), 2);
    EXPECT_EQ(map.value("姓名", -1), 1);
    EXPECT_EQ(map.value("日期", -1), 4);
    // A total over several subjects must not be taken for the score or the full score, so it maps
    // to nothing under its own name.
    EXPECT_FALSE(map.contains("总分"));
    // A marking platform's 原始分 is the score, unless the sheet has a 分数.
    EXPECT_EQ(GradeSheetReading::columnIndex({"学号", "原始分", "赋分"}).value("分数", -1), 1);
    EXPECT_EQ(GradeSheetReading::columnIndex({"分数", "原始分"}).value("分数", -1), 0);

    // A plain number is read as a spreadsheet day count: 45356 is 2024-03-05, and the fraction in
    // 46331.354166666664 is 08:30, which is dropped. Counts of 19999 and 80001 are refused. A time
    // after a date is ignored, but a time alone, or other words after the date, gives no date at
    // all.
    const struct {
        const char* cell;
        std::optional<QString> day;
    } dates[] = {{"2024-03-05", "2024-03-05"},
                 {"2024/3/5", "2024-03-05"},
                 {"2024-3-5", "2024-03-05"},
                 {"2024.3.5", "2024-03-05"},
                 {"2024年3月5日", "2024-03-05"},
                 {" 45356 ", "2024-03-05"},
                 {"19999", std::nullopt},
                 {"80001", std::nullopt},
                 {"三月五日", std::nullopt},
                 {"", std::nullopt},
                 {"2026-11-05 08:30", "2026-11-05"},
                 {"2026/11/5 8:30:00", "2026-11-05"},
                 {"2026年11月5日 14:00", "2026-11-05"},
                 {"2026-11-05T08:30", "2026-11-05"},
                 {"46331.354166666664", "2026-11-05"},
                 {"08:30", std::nullopt},
                 {"2026-11-05 上午", std::nullopt},
                 {"三月五日 08:30", std::nullopt}};
    for (const auto& [cell, day] : dates) {
        EXPECT_EQ(GradeSheetReading::parseDate(QString::fromUtf8(cell)), day) << cell;
    }
}

// A row without a date is of today; one whose date cannot be read is named,
// not filed under an exam of today.
TEST_F(GradeExcelServiceTest, TheMixedImportNamesDatesItCannotRead)
{
    addStudent("张三", "2024001");
    // Rows are numbered as in the spreadsheet, with the header as row 1. Row 2 has a date that
    // cannot be read and is skipped, row 3 is read as 2024-03-05, and row 4 has none and goes to
    // today's exam.
    const QString path = file("学号,分数,考试名称,科目,日期\n"
                              "2024001,88,期中,数学,三月五日\n"
                              "2024001,90,期中,语文,2024-3-5\n"
                              "2024001,70,周测,语文,\n");
    const GradeExcelImportResult result = GradeExcelService::importFile(path);
    EXPECT_EQ(result.scoresWritten, 2);
    EXPECT_EQ(result.skipped,
              (QList<GradeExcelImportResult::SkippedRow>{{2, "日期「三月五日」无法识别，未导入"}}));
    QStringList exams = titlesOf(store().listExams());
    exams.sort();
    // The 期中 exam that exists is the Chinese one of row 3; the maths row with the unreadable date
    // created nothing. The sheet has no 满分 column, so both exams get 120.
    EXPECT_EQ(exams, QStringList({"周测|chinese|2024-06-01|unit|120", "期中|chinese|2024-03-05|unit|120"}));
}

TEST_F(GradeExcelServiceTest, TheMixedImportGroupsRowsIntoExamsAndSkipsWhatItCannotRead)
{
    const QString zhang = addStudent("张三", "2024001");
    const QString li = addStudent("李四", "2024002");
    // Row 4 of the sheet names this exam but gives another kind and a full score of 100. The
    // stored kind and the 150 are kept, so an import adds scores without changing an exam's
    // settings.
    addExam("月考", Subject::chinese(), "2024-03-05", 150, ExamKind::monthly());
    // Student numbers may arrive as 2024001.0, also with a full-width dot, and still mean 2024001.
    // Rows 2 and 3 write the same day in two ways and so share one exam, whose kind comes from row
    // 2. The text nan and the hexadecimal 0x1p6 are numbers to some parsers but not scores here.
    const QString path = file("学号,姓名,分数,考试名称,科目,类型,日期,满分\n"
                              "2024001.0,,88,期中,数学,期中,2024/3/5,0\n"
                              "2024099,李四,90,期中,数学,月考,45356,100\n"
                              "2024001．0,,70,月考,语文,单元测验,2024-03-05,100\n"
                              ",,,,,,,\n"
                              "2024002,,,期中,数学,,2024-03-05,\n"
                              "2024077,,60,期中,数学,,2024-03-05,\n"
                              ",王五,60,期中,数学,,2024-03-05,\n"
                              "2024002,,nan,期中,数学,,2024-03-05,\n"
                              "2024002,,0x1p6,周测,数学,,,-1\n"
                              "2024002,,95,周测,数学,,,abc\n"
                              "2024002,,99,,数学,,,\n");
    // Nine of the eleven lines under the header, the same number as the four scores written and
    // five rows skipped below.
    EXPECT_EQ(GradeExcelService::previewScores(path).scoreRows, 9);
    const GradeExcelImportResult result = GradeExcelService::importFile(path);
    // The two new exams are 期中 and 周测; 月考 was there before and counts as updated.
    EXPECT_EQ(result.examCreated, 2);
    EXPECT_EQ(result.examUpdated, 1);
    // These are 88, 90, 70 and 95. The last row has a score of 99 but no title, so it is neither
    // written nor listed as skipped.
    EXPECT_EQ(result.scoresWritten, 4);
    // Row numbers as the spreadsheet shows them, the blank row counted. A
    // number nobody has falls back to the name; the reason says what matched nothing.
    EXPECT_EQ(result.skipped, (QList<GradeExcelImportResult::SkippedRow>{{6, "分数格式不正确"},
                                                                         {7, "找不到学号 2024077"},
                                                                         {8, "本班没有学生「王五」"},
                                                                         {9, "分数格式不正确"},
                                                                         {10, "分数格式不正确"}}));
    QStringList exams = titlesOf(store().listExams());
    exams.sort();
    // A full score of 0, -1 or abc counts as not given, so 120 is used. 周测 has neither kind nor
    // date in the sheet and becomes a unit test of today.
    EXPECT_EQ(exams, QStringList({"周测|math|2024-06-01|unit|120", "月考|chinese|2024-03-05|monthly|150",
                                  "期中|math|2024-03-05|midterm|120"}));
    const QList<ScoreExam> stored = store().listExams();
    const ScoreExam midterm = *std::find_if(stored.cbegin(), stored.cend(),
                                            [](const ScoreExam& exam) { return exam.title == "期中"; });
    // 李四 has 90 although that row's number, 2024099, belongs to nobody: the name decided. Her or
    // his other rows for this exam were skipped and did not disturb the 90.
    EXPECT_EQ(storedScores(midterm.localId), (QHash<QString, double>{{zhang, 88}, {li, 90}}));
    EXPECT_EQ(result.summary(), "写入 4 条成绩\n新建考试 2 场\n更新已有考试 1 场\n跳过 5 行：\n"
                                "第6行：分数格式不正确\n第7行：找不到学号 "
                                "2024077\n第8行：本班没有学生「王五」\n第9行：分数格式不正确\n"
                                "第10行：分数格式不正确");
}

TEST_F(GradeExcelServiceTest, TheMixedImportRefusesSheetsWithoutScoresOrTitles)
{
    EXPECT_EQ(messageOf([&] { GradeExcelService::importFile(file("学号,姓名,分数,考试名称\n")); }), "没有读到有效成绩行");
    const QString noScores = file("学号,姓名,考试名称\n2024001,张三,期中\n");
    // The preview refuses it as the import does, naming the columns it reads.
    const QString refusal = "表头需包含「分数」（或 原始分、得分）。请先下载模板。";
    EXPECT_EQ(messageOf([&] { GradeExcelService::importFile(noScores); }), refusal);
    EXPECT_EQ(messageOf([&] { GradeExcelService::previewScores(noScores); }), refusal);
    // Without a title column nothing says which exam a row belongs to, so the whole sheet is
    // refused and the message points to the import of a single exam.
    EXPECT_EQ(messageOf([&] { GradeExcelService::importFile(file("学号,分数\n1,2\n")); }),
              "总表导入需要「考试名称」列。导入某一场请打开该考试后再导入，或使用带考试名称的模板。");
    // The content is only three letters, so it is the .xls ending that leads to this message. Only
    // its beginning is compared.
    EXPECT_TRUE(messageOf([&] { GradeExcelService::importFile(file("abc", "old.xls")); }).startsWith("这是旧版 Excel"));
}

TEST(GradeExcelImportResultTest, TheSummaryListsEightSkippedRowsAndCountsTheRest)
{
    GradeExcelImportResult result;
    // Rows 2 to 11 make ten skipped rows, two more than the summary spells out.
    for (int row = 2; row < 12; ++row) {
        result.skipped.append({row, "分数格式不正确"});
    }
    const QStringList lines = result.summary().split('\n');
    // One line for the scores written, one for the skipped count, eight rows and one for the rest
    // make eleven. Counts of created and updated exams are zero and get no line.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "写入 0 条成绩");
    EXPECT_EQ(lines[1], "跳过 10 行：");
    EXPECT_EQ(lines[9], "第9行：分数格式不正确");
    EXPECT_EQ(lines[10], "…其余 2 行略");
    // With exactly eight rows none is left over, so the closing line must go as well.
    result.skipped.resize(8);
    EXPECT_FALSE(result.summary().contains("其余"));
}

TEST_F(GradeExcelServiceTest, ThePerExamImportWritesOneBatchIntoTheExam)
{
    const QString zhang = addStudent("张三", "2024001");
    const QString li = addStudent("李四", "2024002");
    // Two students share this name, so a row with the name alone cannot be assigned to either.
    addStudent("王芳", "2024003");
    addStudent("王芳", "2024004");
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05", 120);
    setScores(exam, {{li, 50}});
    // Row 2 writes 92, and its 总分 of 300 is not checked against the full score of 120. Row 3 has
    // an empty score and is passed over without a word, unlike in the mixed import. Row 6 means
    // the same student as row 2 and is reported as such, although its 九十 is not a readable number
    // either.
    const GradeExcelImportResult result = GradeExcelService::importIntoExam(
        exam.localId, file("学号,学生姓名,成绩,总分\n2024001.0,,92,300\n2024002,,,\n2024099,,80,\n,王芳,70,\n"
                           "2024001,,九十,\n"));
    EXPECT_EQ(result.summary(), "写入 1 条成绩\n更新已有考试 1 场\n跳过 3 行：\n第4行：找不到学号 2024099\n"
                                "第5行：姓名「王芳」无法唯一匹配\n第6行：与第2行是同一名学生，未导入");
    // 李四 keeps the 50 entered earlier: an empty cell does not erase a score.
    EXPECT_EQ(storedScores(exam.localId), (QHash<QString, double>{{zhang, 92}, {li, 50}}));

    // A sheet whose one row names two students is this class's all the same: the row is listed.
    EXPECT_EQ(GradeExcelService::importIntoExam(exam.localId, file("姓名,分数\n王芳,70\n")).summary(),
              "写入 0 条成绩\n更新已有考试 1 场\n跳过 1 行：\n第2行：姓名「王芳」无法唯一匹配");
    // A header without rows is accepted here, whereas the mixed import refuses such a sheet.
    EXPECT_EQ(GradeExcelService::importIntoExam(exam.localId, file("学号,分数\n")).summary(),
              "写入 0 条成绩\n更新已有考试 1 场");
    // A score above the exam's 120 is not skipped like an unmatched row: it stops the import, and
    // the message names its row and column.
    EXPECT_EQ(messageOf([&] { GradeExcelService::importIntoExam(exam.localId, file("学号,分数\n2024001,121\n")); }),
              "第2行「分数」：分数需在 0~120 之间");
    EXPECT_EQ(storedScores(exam.localId).value(zhang), 92);
}

// A name pasted with characters that show nothing still names its student.
TEST_F(GradeExcelServiceTest, ANameWithCharactersThatDoNotShowFindsItsStudent)
{
    const QString wang = addStudent("王芳", "2024003");
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05");
    const QList<char32_t> characters = InvisibleCharacters::all();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // Scores run from 40 to 99 and then start again, so neighbouring rounds always differ. A
        // round that wrote nothing would leave the previous score and fail the check.
        const double score = 40 + i % 60;
        const GradeExcelImportResult result = GradeExcelService::importIntoExam(
            exam.localId, file("姓名,分数\n" + InvisibleCharacters::inName(characters[i]) +
                               QStringLiteral(",%1\n").arg(score)));
        EXPECT_EQ(result.summary(), "写入 1 条成绩\n更新已有考试 1 场")
            << InvisibleCharacters::label(characters[i]);
        EXPECT_EQ(storedScores(exam.localId).value(wang), score) << InvisibleCharacters::label(characters[i]);
    }
}

// The program's own 成绩总表, one column per exam: no import may pour two
// exams of one subject into one, nor read it as a sheet of scores.
TEST_F(GradeExcelServiceTest, TheAllExamsExportIsRefusedByEveryImportAndWritesNothing)
{
    const QString zhang = addStudent("张三", "2024001");
    const QString li = addStudent("李四", "2024002");
    // Both exams are Chinese, so the export has two columns that the import by subject would read
    // as the same subject.
    const ScoreExam midterm = addExam("期中考试", Subject::chinese(), "2024-11-08");
    const ScoreExam monthly = addExam("月考一", Subject::chinese(), "2024-12-01");
    setScores(midterm, {{zhang, 90}, {li, 80}});
    setScores(monthly, {{zhang, 70}, {li, 60}});
    const QString path = GradeExcelService::exportAll();

    // Title, date and kind name the second exam, yet its column is not picked out by them: the
    // sheet is still refused for its two 语文 columns.
    const GradeAllSubjectsImportMeta meta{"月考一", "2024-12-01", ExamKind::monthly(), SchoolStage::Junior};
    const QString sameSubject = "「2024-12-01-语文-月考一」「2024-11-08-语文-期中考试」都是语文，"
                                "一科只能有一列成绩。请只留下本场考试的那一列后再导入。";
    EXPECT_EQ(messageOf([&] { GradeExcelService::previewAllSubjectsImport(path, meta); }), sameSubject);
    EXPECT_EQ(messageOf([&] { GradeExcelService::importAllSubjects(path, meta); }), sameSubject);

    const QString allExams =
        "这是导出的成绩总表，无法在这里导入。要改某场考试的成绩，请打开该考试的「录入成绩」，"
        "用「导出本场 Excel」导出，改好后用「导入本场成绩」导入。（读取的是工作表「成绩总表」）";
    // These three calls look for a score column, so they recognise the export itself and tell the
    // teacher which way to go instead.
    EXPECT_EQ(messageOf([&] { GradeExcelService::previewScores(path); }), allExams);
    EXPECT_EQ(messageOf([&] { GradeExcelService::importFile(path); }), allExams);
    EXPECT_EQ(messageOf([&] { GradeExcelService::importIntoExam(monthly.localId, path); }), allExams);

    EXPECT_EQ(store().listExams().size(), 2);
    // Both exams are compared after all five refusals, so a partial write before any of the
    // messages would show here.
    EXPECT_EQ(storedScores(monthly.localId), (QHash<QString, double>{{zhang, 70}, {li, 60}}));
    EXPECT_EQ(storedScores(midterm.localId), (QHash<QString, double>{{zhang, 90}, {li, 80}}));
}

// A kind written with characters that do not show, as pasted from a web page
// or a chat, is the kind it names, not 单元测验 without a word; so is a class's
// own kind.
TEST_F(GradeExcelServiceTest, AKindWithCharactersThatDoNotShowIsTheKindItNames)
{
    addStudent("张三", "2024001");
    // A class's own kind has a raw value made when it is added, so the expectation below takes it
    // from `own`.
    const ExamKind own = store().addCustomExamKind("模拟考");
    // The hidden characters stand at the start, in the middle and at the end of the kind, so
    // trimming the ends alone would not be enough.
    const QString path = file(QString::fromUtf16(u"学号,分数,考试名称,科目,类型,日期\n"
                                                 u"2024001,80,甲,数学,期\u200B中,2024-03-01\n"
                                                 u"2024001,81,乙,数学,期\u200E中,2024-03-02\n"
                                                 u"2024001,82,丙,数学,\u3164期中,2024-03-03\n"
                                                 u"2024001,83,丁,数学,期\u206A末,2024-03-04\n"
                                                 u"2024001,84,戊,数学,模\uFEFF拟考\uFE0F,2024-03-05\n"));
    GradeExcelService::importFile(path);
    QStringList exams = titlesOf(store().listExams());
    exams.sort();
    // Sorting is by character code, so the exams come in another order than the rows of the sheet.
    EXPECT_EQ(exams,
              QStringList({"丁|math|2024-03-04|final|120", "丙|math|2024-03-03|midterm|120",
                           "乙|math|2024-03-02|midterm|120", "戊|math|2024-03-05|" + own.rawValue() + "|120",
                           "甲|math|2024-03-01|midterm|120"}));
}

namespace {

// Selects the call under test: importFile, importIntoExam or importAllSubjects.
enum class GradeImport { mixed, oneExam, allSubjects };

} // namespace

// The rows every import reads alike, through each of the three grade imports.
class GradeRowStudentsTest
    : public GradeSheetFixture,
      public ::testing::WithParamInterface<std::tuple<GradeImport, RowStudentCases::Case>> {
protected:
    // The case's sheet in the layout of `import`: its row scores 88, the row under it 77.
    QString caseSheet(GradeImport import, const RowStudentCases::Case& c)
    {
        const auto [name, number] = RowStudentCases::readRow(c);
        // Here the subject is the heading of the score column, and title and date come from the
        // import's settings. The other two imports share one layout with title and subject in each
        // row.
        if (import == GradeImport::allSubjects) {
            return file(QStringLiteral("学号,姓名,数学\n%1,%2,88\n%3,%4,77\n")
                            .arg(c.number, c.studentName, number, name));
        }
        return file(QStringLiteral("学号,姓名,分数,考试名称,科目\n%1,%2,88,期中,数学\n%3,%4,77,期中,数学\n")
                        .arg(c.number, c.studentName, number, name));
    }

    // Previews and then imports one sheet, collecting what the teacher is told, how many rows or
    // students the preview counted, its line about guesses, and who received the case's score.
    RowStudentCases::Outcome run(GradeImport import, const RowStudentCases::Case& c, const QString& path)
    {
        // Created for every import, with today's date, because the sheet has no date column: the
        // mixed import then arrives at this same exam by title, subject and day.
        const ScoreExam exam = addExam("期中", Subject::math(), "2024-06-01", 120);
        const GradeAllSubjectsImportMeta meta{"期中", "2024-06-01", ExamKind::midterm(), SchoolStage::Junior};
        RowStudentCases::Outcome outcome;
        // A refusal leaves the lambda before `told` is set, so the text comes from messageOf;
        // otherwise it is the summary set inside. The right-hand operand is passed by reference
        // and read only after the lambda has run.
        outcome.told = messageOf([&] {
                           if (import == GradeImport::allSubjects) {
                               const GradeAllSubjectsImportPreview preview =
                                   GradeExcelService::previewAllSubjectsImport(path, meta);
                               outcome.counted = preview.studentCount;
                               outcome.guessLine = preview.guesses.line();
                               outcome.told = GradeExcelService::importAllSubjects(path, meta).summary();
                               return;
                           }
                           const GradeImportPreview preview = GradeExcelService::previewScores(path);
                           outcome.counted = preview.scoreRows;
                           outcome.guessLine = preview.guesses.line();
                           outcome.told =
                               import == GradeImport::mixed
                                   ? GradeExcelService::importFile(path).summary()
                                   : GradeExcelService::importIntoExam(exam.localId, path).summary();
                       }) +
                       outcome.told;
        for (const StudentListItem& student : store().list()) {
            for (const ScoreExam& stored : store().listExams()) {
                // 88 marks the case's own row, as the row under it scores 77. A student without a
                // score gives 0 here, and looking through every exam also catches a score filed
                // under the wrong one.
                if (storedScores(stored.localId).value(student.localId) == 88) {
                    outcome.written.append(RowStudentCases::shownName(c, student.name, student.studentNo));
                }
            }
        }
        return outcome;
    }
};

TEST_P(GradeRowStudentsTest, AScoreGoesOnlyToTheStudentTheRowMeans)
{
    const auto& [import, c] = GetParam();
    for (const auto& [name, number] : RowStudentCases::classStudents(c)) {
        addStudent(name, number);
    }
    // The two texts are the reasons expected for a name that nobody has and for one that several
    // students share; {cell} marks the place of the name.
    RowStudentCases::expectReadAlike(c, run(import, c, caseSheet(import, c)),
                                     {"本班没有学生「{cell}」", "姓名「{cell}」无法唯一匹配"});
}

// Combine runs every case through each of the three imports, so a new case needs to be added in
// one place only.
INSTANTIATE_TEST_SUITE_P(RowsEveryImportReadsAlike, GradeRowStudentsTest,
                         ::testing::Combine(::testing::Values(GradeImport::mixed, GradeImport::oneExam,
                                                              GradeImport::allSubjects),
                                            RowStudentCases::cases()));

// The column settings tell what the imports do with 姓名.
TEST(GradeColumnsTest, TheNameColumnsHintSaysHowTheImportsUseIt)
{
    // Index 1 is the name column, the second after 学号.
    EXPECT_EQ(SheetColumnKind(SheetColumnKind::Grade).catalog().at(1).hint,
              "与学号核对；学号空或对不上时按姓名匹配");
}

// A full score or a mark carrying characters that do not show is the number
// it shows: the exam is not given the subject's usual full score without a
// word, and the mark is not skipped as unreadable.
TEST_F(GradeExcelServiceTest, NumbersWithCharactersThatDoNotShowAreTheNumbersTheyShow)
{
    const QString zhang = addStudent("张三", "2024001");
    const QString path = file(QString::fromUtf16(u"学号,分数,考试名称,科目,类型,日期,满分\n"
                                                 u"2024001,130,甲,数学,期中,2024-03-01,1\u206050\uFEFF\n"
                                                 u"2024001,9\u200B5,乙,数学,期中,2024-03-02,100\n"));
    GradeExcelService::importFile(path);
    QList<ScoreExam> exams = store().listExams();
    // Dates are stored as year-month-day text, so comparing the text sorts by day and puts 甲 at
    // index 0.
    std::sort(exams.begin(), exams.end(),
              [](const ScoreExam& a, const ScoreExam& b) { return a.examDate < b.examDate; });
    EXPECT_EQ(titlesOf(exams),
              QStringList({"甲|math|2024-03-01|midterm|150", "乙|math|2024-03-02|midterm|100"}));
    EXPECT_EQ(storedScores(exams.value(0).localId), (QHash<QString, double>{{zhang, 130}}));
    EXPECT_EQ(storedScores(exams.value(1).localId), (QHash<QString, double>{{zhang, 95}}));
}
