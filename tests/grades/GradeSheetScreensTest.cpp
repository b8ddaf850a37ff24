/*
 * Drives the grade sheet screens the way a teacher does and compares the wording shown with what
 * ends up in the store. Most imports take one path: a bar button, a popover row, the file picker,
 * a confirmation and then a result alert. The order matters, because a step acts on what the one
 * before it opened, and an alert left unanswered would be taken for the next one. The set-up
 * screen takes its exam date from the fixed clock, which is why 2024-05-20 appears in messages
 * although no test types it there.
 */
#include "CraftedWorkbook.h"
#include "GradesScreenFixture.h"
#include "PaintedListDriver.h"
#include "ScreenTestHelpers.h"
#include "grades/GradeAllSubjectsViewController.h"
#include "grades/GradeEntryViewController.h"
#include "grades/GradeExamListViewController.h"
#include "grades/GradeExcelService.h"
#include "grades/ScoreEntryRows.h"
#include "platform/Clock.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/GradeImportSubjectStore.h"
#include "ui_kit/LabeledDateField.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTemporaryDir>

class GradeSheetScreensTest : public GradesScreenFixture {
protected:
    void SetUp() override
    {
        GradesScreenFixture::SetUp();
        // The base fixture fixes no time of its own, so this has to be set before a test opens a
        // screen that reads today's date.
        Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    }

    QString file(const QString& text, const QString& name = QStringLiteral("成绩.csv"))
    {
        // Calls that keep the default name write to the same path, so a test with several sheets
        // has the latest one on disk. Write and pick a sheet before writing the next.
        const QString path = files.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toUtf8());
        return path;
    }

    GradeExamListViewController* openList() { return push(new GradeExamListViewController); }

    // The row is found by its whole text, so the entry must match the menu wording exactly,
    // brackets and dots included.
    void chooseSheetEntry(const QString& entry)
    {
        pressBar("gradeExamSheetButton");
        pickPopoverRow(entry);
    }

    // Picks `path` for the all-subjects import of the exam named `title`,
    // through the set-up opened from the exam list's sheet menu.
    void pickAllSubjectsFile(const QString& title, const QString& path)
    {
        chooseSheetEntry("导入「一次考试·全部科目」");
        auto* setup = qobject_cast<GradeAllSubjectsViewController*>(top());
        // A failed ASSERT ends this helper but not the test that called it, so the test runs on
        // and may report further failures at the alert it expects.
        ASSERT_NE(setup, nullptr);
        typeText(setup->findChild<QLineEdit*>("allSubjectsTitleText"), title);
        press(setup, "allSubjectsActionButton");
        pickFile(path);
    }

    static int rowCount(QWidget* list) { return list->findChild<QListView*>("gradeExamTable")->model()->rowCount(); }

    // A row reads as its title with ✓ added when it is checked, such as 英语✓. Filtering the result
    // by ✓ therefore gives the checked subjects in list order.
    static QStringList subjectRows(QWidget* screen)
    {
        QStringList rows;
        auto* table = screen->findChild<QListWidget*>("allSubjectsTable");
        for (int row = 0; row < table->count(); ++row) {
            rows.append(table->item(row)->text() + (table->item(row)->checkState() == Qt::Checked ? "✓" : ""));
        }
        return rows;
    }

    static void tapSubject(QWidget* screen, const QString& title)
    {
        auto* table = screen->findChild<QListWidget*>("allSubjectsTable");
        const QList<QListWidgetItem*> found = table->findItems(title, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << title.toStdString();
        // Item rectangles are in viewport coordinates, so the click is sent to the viewport and
        // not to the list widget itself.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(found.first()).center());
    }

    // A missing button gives an empty string, so it shows up as a failed comparison and not as a
    // crash.
    QString barText(const QString& objectName) const
    {
        auto* button = nav->navigationBar()->findChild<QToolButton*>(objectName);
        return button ? button->text() : QString();
    }

    QTemporaryDir files;
};

TEST_F(GradeSheetScreensTest, TheSheetMenuSharesTheTemplateAndRunsAConfirmedMixedImport)
{
    addStudent("张三", "2024001");
    addStudent("李四", "2024002");
    GradeExamListViewController* list = openList();
    pressBar("gradeExamSheetButton");
    EXPECT_EQ(popoverHeader(), QStringList({"成绩表格", "当前列：学号、姓名、分数、考试名称、科目、类型、日期、满分"}));
    EXPECT_EQ(popoverRows(), QStringList({"自定义列", "下载「一次考试·全部科目」模板", "导入「一次考试·全部科目」",
                                          "下载混合导入模板", "导入「多场考试·混合」", "导出全部考试", "取消"}));
    pickPopoverRow("下载混合导入模板");
    EXPECT_EQ(sharedFiles().value(0).section('/', -1), "成绩导入模板.xlsx");

    // Three rows make two exams. The first two share title, date and subject, while the third has
    // the same title and date but another subject, 数学.
    const QString sheet = file("学号,分数,考试名称,科目,日期\n2024001,90,期中,语文,2024-05-20\n2024002,80,期中,语文,2024-05-20\n"
                               "2024001,70,期中,数学,2024-05-20\n");
    // Cancelling the confirmation writes nothing.
    chooseSheetEntry("导入「多场考试·混合」");
    pickFile(sheet);
    EXPECT_EQ(answerAlert("取消"), QStringList({"确认导入", "读到 3 条成绩。按考试名称+日期+科目匹配场次，没有则新建。"}));
    EXPECT_EQ(rowCount(list), 0);

    chooseSheetEntry("导入「多场考试·混合」");
    pickFile(sheet);
    answerAlert("导入");
    // Without an argument the helper presses 知道了. The result alert has to be closed here before
    // the sheet menu can be used again.
    EXPECT_EQ(answerAlert(), QStringList({"导入完成", "写入 3 条成绩\n新建考试 2 场"}));
    EXPECT_EQ(rowCount(list), 2);

    chooseSheetEntry("导入「多场考试·混合」");
    // The headers are right but the score cell is empty, so the row does not count as a score.
    pickFile(file("学号,姓名,分数\n2024001,张三,\n"));
    EXPECT_EQ(answerAlert(), QStringList({"无法导入", "没有读到有效分数行。若是一次考试全部科目，请选「一次考试 · 全部科目」。"}));
    // A sheet without a score column is told which columns are read.
    chooseSheetEntry("导入「多场考试·混合」");
    // The 85 under 赋分 is not taken in place of a 分数 column.
    pickFile(file("学号,姓名,考试名称,赋分\n2024001,张三,期中,85\n"));
    EXPECT_EQ(answerAlert(),
              QStringList({"无法导入", "表头需包含「分数」（或 原始分、得分）。请先下载模板。"}));
}

// The template imported as it was downloaded holds only its sample row: both
// imports in its layout say so, as the roster does, instead of pointing to
// another import.
TEST_F(GradeSheetScreensTest, TheTemplateImportedUnchangedSaysItHoldsOnlyItsSample)
{
    addStudent("李四", "2024002");
    const QString untouched = GradeExcelService::templateFile();
    const QStringList told{"无法导入", "表中只有模板的示例行，请先填写成绩再导入。"};
    openList();
    chooseSheetEntry("导入「多场考试·混合」");
    pickFile(untouched);
    EXPECT_EQ(answerAlert(), told);

    // The single-exam import starts from the score entry of a stored exam, so one has to exist
    // before that screen is opened.
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-05-20", 120);
    push(new GradeEntryViewController(exam.localId));
    pressBar("entryMoreButton");
    pickPopoverRow("导入本场成绩");
    pickFile(untouched);
    EXPECT_EQ(answerAlert(), told);
}

TEST_F(GradeSheetScreensTest, TheAllSubjectsImportAsksForTheExamThenConfirmsWhatTheFileHolds)
{
    addStudent("张三", "2024001");
    addStudent("李四", "2024002");
    GradeExamListViewController* list = openList();
    chooseSheetEntry("导入「一次考试·全部科目」");
    auto* setup = qobject_cast<GradeAllSubjectsViewController*>(top());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->title(), "全科导入");
    // The title is still empty, so the action ends in an alert and no file picker opens.
    press(setup, "allSubjectsActionButton");
    EXPECT_EQ(answerAlert(), QStringList({"无法继续", "请填写考试名称"}));
    typeText(setup->findChild<QLineEdit*>("allSubjectsTitleText"), "期中");

    // A picker closed without a file leaves the exam's facts as typed
    press(setup, "allSubjectsActionButton");
    // The picker is fetched and rejected by hand, because pickFile can only answer it with a path.
    QFileDialog* picker = ScreenTest::waitForFilePicker();
    ASSERT_NE(picker, nullptr);
    picker->reject();
    QApplication::processEvents();
    EXPECT_EQ(top(), setup);
    EXPECT_EQ(setup->findChild<QLineEdit*>("allSubjectsTitleText")->text(), "期中");

    press(setup, "allSubjectsActionButton");
    // Empty columns still count as subjects: 口语 and 考试日期 hold nothing, yet with 语文 and 数学 they
    // make four subjects and four new exams. The scores are 90, 80 and 85, so three are written.
    // 总分 becomes no subject and is not listed among the ignored columns either.
    pickFile(file("学号,姓名,语文,数学,口语,考试日期,总分,这是一个非常非常非常非常非常长的备注列标题啊\n2024001,张三,90,80,,,170,\n2024002,李四,85,,,,85,\n"));
    // The set-up leaves the stack once a file is chosen, so the confirmation is answered over the
    // exam list.
    EXPECT_TRUE(UiTest::waitUntil([&] { return top() == list; }));
    EXPECT_EQ(answerAlert("导入"),
              QStringList({"确认导入", "识别 4 科：语文、数学、口语、考试日期\n约 2 名学生，3 条分数\n考试：期中（2024-05-20）"
                                       "\n已忽略列：这是一个非常非常非常非常非常长的备注列标题啊\n将新建科目：口语、考试日期"}));
    EXPECT_EQ(answerAlert(), QStringList({"导入完成", "写入 3 条成绩\n新建考试 4 场"}));
    EXPECT_EQ(rowCount(list), 4);
}

// A marking platform's book of an elective class: the confirmation names the
// columns it passes over, once, before anything is written.
TEST_F(GradeSheetScreensTest, AnElectiveBooksConfirmationNamesTheColumnsItPassesOver)
{
    addStudent("张三", "2024001");
    addStudent("李四", "2024002");
    GradeExamListViewController* list = openList();
    // 张三 has four raw scores (90, 76, 81, 70) and 李四 has two (85, 66), since / and — are not
    // scores, which makes six. The six columns passed over are 赋分, 等级 and 排名 for 化学 and for 生物.
    // 信息技术 and 体育 hold grades in letters or words, so they are reported apart as columns without
    // scores.
    pickAllSubjectsFile("期中",
                        file("姓名,学号,选科组合,语文,物理原始分,化学原始分,化学赋分,化学等级,化学排名,"
                             "生物原始分,生物赋分,生物等级,生物排名,信息技术,体育\n"
                             "张三,2024001,物化生,90,76,81,85,A,12,70,78,B,30,A,合格\n"
                             "李四,2024002,历化地,85,/,66,73,B,20,—,—,—,—,B,优秀\n"));
    EXPECT_TRUE(UiTest::waitUntil([&] { return top() == list; }));
    EXPECT_EQ(
        answerAlert("导入"),
        QStringList({"确认导入",
                     "识别 4 科：语文、物理、化学、生物\n约 2 名学生，6 条分数\n考试：期中（2024-05-20）"
                     "\n化学赋分 等 6 列未导入\n信息技术、体育 列没有分数，未导入"}));
    EXPECT_EQ(answerAlert(), QStringList({"导入完成", "写入 6 条成绩\n新建考试 4 场"}));
    EXPECT_EQ(rowCount(list), 4);
}

TEST_F(GradeSheetScreensTest, TheSetUpListsTheStagesSubjectsAndKeepsTheChoicePerClass)
{
    // 大学 with nothing saved: the 初中 list with only 英语 checked.
    SubjectCatalog::setPreferredStage(SchoolStage::University);
    auto* setup = push(new GradeAllSubjectsViewController(GradeAllSubjectsViewController::Mode::ImportGrades));
    EXPECT_EQ(setup->findChild<LabeledOptionField*>("allSubjectsStageField")->selectedValue(), "初中");
    QStringList rows = subjectRows(setup);
    EXPECT_FALSE(rows.contains("其他"));
    EXPECT_EQ(rows.filter("✓"), QStringList({"英语✓"}));
    // The expected summary is built for the 初中 stage and not for the preferred 大学, because the
    // summary follows the stage the field shows.
    EXPECT_EQ(labelText(setup, "allSubjectsSummary"), SubjectCatalog::defaultFullScoreSummary({Subject::english()},
                                                                                              SchoolStage::Junior));
    // 全选 is offered while some rows are unchecked. Once all are checked, the same button reads
    // 取消全选 and clears them.
    EXPECT_EQ(barText("allSubjectsToggleAll"), "全选");

    tapSubject(setup, "数学");
    // Checked subjects keep the order of the list: 数学 was tapped after 英语 was already checked, yet
    // it comes first.
    EXPECT_EQ(subjectRows(setup).filter("✓"), QStringList({"数学✓", "英语✓"}));
    // Subjects with the same full score share one entry, so 数学 and 英语 are joined in front of a
    // single 120.
    EXPECT_EQ(labelText(setup, "allSubjectsSummary"), "各科默认：数学、英语 120（导入后可在单场考试中修改）");
    pressBar("allSubjectsToggleAll");
    EXPECT_EQ(subjectRows(setup).filter("✓").size(), subjectRows(setup).size());
    EXPECT_EQ(barText("allSubjectsToggleAll"), "取消全选");
    pressBar("allSubjectsToggleAll");
    EXPECT_TRUE(subjectRows(setup).filter("✓").isEmpty());
    EXPECT_EQ(labelText(setup, "allSubjectsSummary"), "勾选科目后，将按学段自动设各科满分");

    // 自定义 without own subjects: nothing to continue with.
    pickOption(setup->findChild<LabeledOptionField*>("allSubjectsStageField"), "自定义");
    // Picking a stage in the field also changes the preferred stage held by the catalog, not just
    // the list on this screen.
    EXPECT_EQ(SubjectCatalog::preferredStage(), SchoolStage::Custom);
    EXPECT_TRUE(subjectRows(setup).isEmpty());
    press(setup, "allSubjectsActionButton");
    EXPECT_EQ(answerAlert(), QStringList({"请勾选科目", "至少选择一个科目。"}));

    // Adding 语文 checks the built-in one and creates nothing.
    pickOption(setup->findChild<LabeledOptionField*>("allSubjectsStageField"), "初中");
    press(setup, "allSubjectsAddButton");
    QDialog* prompt = nullptr;
    // The prompt is a window of its own, so it is searched for among the top-level widgets. Hidden
    // ones are skipped, and the wait covers the time until it is shown.
    ASSERT_TRUE(UiTest::waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "textPromptAlert" && widget->isVisible()) {
                prompt = qobject_cast<QDialog*>(widget);
            }
        }
        return prompt != nullptr;
    }));
    prompt->findChild<QLineEdit*>("textPromptField")->setText("语文");
    QTest::mouseClick(prompt->findChild<QAbstractButton*>("textPromptAcceptButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(subjectRows(setup).contains("语文✓"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM grade_custom_subjects"), 0);
    // The choice is saved by subject code, so the store is asked for chinese and not for the title
    // 语文.
    EXPECT_TRUE(GradeImportSubjectStore::selectedCodes().contains("chinese"));
}

TEST_F(GradeSheetScreensTest, TheTemplateModeSharesTheAllSubjectsTemplate)
{
    // This stage opens on 初中 too, but here the checked rows are that stage's default subjects,
    // unlike the import mode above, where 大学 left just 英语 checked.
    SubjectCatalog::setPreferredStage(SchoolStage::All);
    auto* setup = push(new GradeAllSubjectsViewController(GradeAllSubjectsViewController::Mode::Template));
    EXPECT_EQ(setup->title(), "全科模板");
    EXPECT_EQ(setup->findChild<LabeledOptionField*>("allSubjectsStageField")->selectedValue(), "初中");
    const QStringList checked = subjectRows(setup).filter("✓");
    // The number is taken from the store's own defaults, and the first three are pinned by name,
    // so the order is checked as well as the size.
    EXPECT_EQ(checked.size(), GradeImportSubjectStore::defaultCodes(SchoolStage::Junior).size());
    EXPECT_EQ(checked.mid(0, 3), QStringList({"语文✓", "数学✓", "英语✓"}));
    press(setup, "allSubjectsActionButton");
    EXPECT_EQ(sharedFiles().value(0).section('/', -1), "全科成绩模板.xlsx");
    // Sharing the template keeps the set-up on top, whereas choosing a file in the import mode
    // returns to the exam list.
    EXPECT_EQ(top(), setup);
}

TEST_F(GradeSheetScreensTest, ScoreEntryImportsIntoItsExamReplacingWhatWasTyped)
{
    const QString zhang = addStudent("张三", "2024001");
    addStudent("李四", "2024002");
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-05-20", 120);
    auto* entry = push(new GradeEntryViewController(exam.localId));
    RowListView* rows = PaintedList::find(entry, "scoreEntryTable");
    // Each student gets 50 typed first, so the import has something to replace. The click moves
    // the focus to the row's editor, and the keys go to whichever widget then has it.
    for (int row = 0; row < rows->model()->rowCount(); ++row) {
        ASSERT_TRUE(PaintedList::clickPart(rows, row, 0));
        typeText(QApplication::focusWidget(), "50");
    }
    pressBar("entryMoreButton");
    EXPECT_EQ(popoverRows(), QStringList({"排序", "学情分析 / 图表", "自定义列", "下载导入模板", "导入本场成绩",
                                          "导出本场 Excel", "取消"}));
    pickPopoverRow("导入本场成绩");
    pickFile(file("学号,分数\n2024001,99\n"));
    EXPECT_EQ(answerAlert("导入"), QStringList({"确认导入", "读到 1 条成绩，导入本场考试。"}));
    // The exam was already stored, so it is counted as updated and no new one is made.
    EXPECT_EQ(answerAlert(), QStringList({"导入完成", "写入 1 条成绩\n更新已有考试 1 场"}));
    QStringList texts;
    for (int row = 0; row < rows->model()->rowCount(); ++row) {
        texts.append(rows->model()->index(row, 0).data(ScoreEntryRows::ScoreTextRole).toString());
    }
    // Sorted so that the row order does not matter; the empty text comes before 99. The file has
    // no row for 李四, and the 50 typed there is gone too, which shows that the import replaces the
    // whole exam and not just the rows it finds.
    texts.sort();
    EXPECT_EQ(texts, QStringList({"", "99"}));
    EXPECT_EQ(storedScores(exam.localId), (QHash<QString, double>{{zhang, 99}}));

    // A sheet without a score (as the template unchanged reads) offers nothing to import.
    pressBar("entryMoreButton");
    pickPopoverRow("导入本场成绩");
    pickFile(file("学号,姓名,分数\n2024001,张三,\n"));
    EXPECT_EQ(answerAlert(), QStringList({"无法导入", "没有读到有效分数行。"}));

    pressBar("entryMoreButton");
    pickPopoverRow("导入本场成绩");
    // The content is plain text and no workbook, yet the .xls name is enough to get the message
    // about the old format.
    pickFile(file("abc", "旧.xls"));
    const QStringList alert = answerAlert();
    EXPECT_EQ(alert.value(0), "无法导入");
    EXPECT_TRUE(alert.value(1).startsWith("这是旧版 Excel（.xls）"));

    pressBar("entryMoreButton");
    pickPopoverRow("导出本场 Excel");
    // The name is put together from subject, title and date, here 数学, 期中 and 2024-05-20.
    EXPECT_EQ(sharedFiles().value(0).section('/', -1), "成绩_数学_期中_2024-05-20.xlsx");
}

// A grade office's book of one sheet per class opens on whichever sheet was
// last looked at: every layout's confirmation names the sheet it read before
// anything is written.
TEST_F(GradeSheetScreensTest, EveryLayoutsConfirmationNamesTheWorksheetItRead)
{
    addStudent("张三", "2024001");
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-05-20", 120);
    // Builds a book whose first sheet, 1班, has a lone header cell and whose second, 3班, has the
    // data. The closing 1 counts sheets from zero and makes 3班 the one the book opens on. Each
    // call writes to the same path, so a book must be picked before the next is built.
    const auto book = [&](const QStringList& header, const QStringList& row) {
        return writtenFile(
            files.filePath("年级成绩.xlsx"),
            craftedWorkbook(
                {{"1班", craftedRow(1, {"学号"})}, {"3班", craftedRow(1, header) + craftedRow(2, row)}}, 1));
    };
    openList();
    chooseSheetEntry("导入「多场考试·混合」");
    pickFile(book({"学号", "分数", "考试名称", "科目"}, {"#2024001", "#90", "月考", "语文"}));
    EXPECT_EQ(answerAlert("取消"),
              QStringList({"确认导入",
                           "读取工作表「3班」\n读到 1 条成绩。按考试名称+日期+科目匹配场次，没有则新建。"}));

    pickAllSubjectsFile("月考", book({"学号", "语文"}, {"#2024001", "#90"}));
    EXPECT_EQ(answerAlert("取消"),
              QStringList({"确认导入", "读取工作表「3班」\n识别 1 科：语文\n约 1 名学生，1 条分数\n"
                                       "考试：月考（2024-05-20）"}));

    push(new GradeEntryViewController(exam.localId));
    pressBar("entryMoreButton");
    pickPopoverRow("导入本场成绩");
    pickFile(book({"学号", "分数"}, {"#2024001", "#90"}));
    EXPECT_EQ(answerAlert("取消"),
              QStringList({"确认导入", "读取工作表「3班」\n读到 1 条成绩，导入本场考试。"}));
    // The count comes after all three confirmations were cancelled, so it covers each of the three
    // layouts.
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_scores"), 0);
}

// Another class's sheet whose names partly equal ours: the confirmation names
// the rows found by name alone, and when every row found is such a row, Enter
// goes back.
TEST_F(GradeSheetScreensTest, RowsFoundByNameAloneAreNamedAndEnterGoesBackWhenAllAre)
{
    addStudent("李明", "2024302");
    addStudent("孙悦", "2024303");
    addStudent("Lisa", "2024304");
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-05-20", 120);
    push(new GradeEntryViewController(exam.localId));
    pressBar("entryMoreButton");
    pickPopoverRow("导入本场成绩");
    // A student is named as the class list names her, not as the sheet wrote her.
    pickFile(
        file("学号,姓名,分数\n2023101,李明,50\n2023102,孙悦,60\n2023103,周杰,70\n2023104,Ｌｉｓａ,80\n"));
    // Four rows are read but three are matched. The numbers 2023101 to 2023104 belong to nobody in
    // this class, the full-width Ｌｉｓａ is taken as Lisa, and 周杰 is no student here though the row
    // still counts as read.
    EXPECT_EQ(ScreenTest::answerAlertWithKey(Qt::Key_Return),
              QStringList({"确认导入", "读到 4 条成绩，导入本场考试。\n\n"
                                       "3 行的学号对不上本班学生，按姓名对上：李明、孙悦、Lisa"}));
    // Pending events run before the count, so an import started by the key would have had its
    // chance to write.
    QApplication::processEvents();
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_scores"), 0);

    pressBar("entryMoreButton");
    pickPopoverRow("导入本场成绩");
    // 2024302 is the class's own number for 李明, so not all rows rest on a name. Return now accepts
    // the import, and both rows are written, 孙悦 by name because the number 2 is nobody's.
    pickFile(file("学号,姓名,分数\n2024302,李明,50\n2,孙悦,60\n"));
    EXPECT_EQ(ScreenTest::answerAlertWithKey(Qt::Key_Return),
              QStringList({"确认导入", "读到 2 条成绩，导入本场考试。\n\n"
                                       "1 行的学号对不上本班学生，按姓名对上：孙悦"}));
    EXPECT_EQ(answerAlert(), QStringList({"导入完成", "写入 2 条成绩\n更新已有考试 1 场"}));
}

// A sheet named as another class whose 学号 are none of ours, though two of
// its names are, is refused before anything is written, as a 班级 column
// naming that class is, each saying what to do; a sheet named as this class,
// or a copy of it, is read, and so is one whose rows agree by 学号.
TEST_F(GradeSheetScreensTest, ASheetOrAClassColumnNamingAnotherClassIsRefused)
{
    // The refusals compare names with the class's own, so the class has to be renamed before a
    // sheet is imported.
    SchoolClass current = *ClassStore::shared().load(classId);
    current.name = "初一(1)班";
    ClassStore::shared().save(current);
    addStudent("王芳", "2024010101");
    addStudent("赵娜", "2024010102");
    addStudent("李明", "2024010103");
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-05-20", 120);
    QList<QStringList> rows{{"学号", "姓名", "分数"}};
    const QStringList names{"王芳", "周杰", "吴磊", "赵娜", "郑爽", "钱七", "孙丽", "冯雪"};
    // Gives numbers 2024020101 to 2024020108 and scores 80 to 87. None of the numbers is in this
    // class, and two of the names are, 王芳 and 赵娜.
    for (qsizetype i = 0; i < names.size(); ++i) {
        rows.append({QString::number(2024020101 + i), names[i], QString::number(80 + i)});
    }
    QList<QStringList> withClass;
    for (const QStringList& row : rows) {
        // The list is empty just on the first pass, so the header row gets 班级 and the rows after
        // it get the other class's name.
        withClass.append(QStringList{withClass.isEmpty() ? "班级" : "初一(2)班"} + row);
    }
    const QString sheetRefusal = "工作表「初一(2)班」的名称是另一个班级，本班名为「初一(1)班」。"
                                 "请选择本班的工作表，或把工作表改名后再导入。";
    const QString columnRefusal = "表中是 初一(2)班 的成绩，本班名为「初一(1)班」。"
                                  "请在「我的」→「编辑当前班级」中把班级名称改为表中的班级名后再导入。";
    push(new GradeEntryViewController(exam.localId));
    const auto importSheet = [&](const QString& sheet, const QList<QStringList>& cells) {
        pressBar("entryMoreButton");
        pickPopoverRow("导入本场成绩");
        pickFile(writtenFile(files.filePath(sheet + ".xlsx"), ExcelIO::writeXLSX(sheet, cells)));
    };
    importSheet("初一(2)班", rows);
    EXPECT_EQ(answerAlert(), QStringList({"无法导入", sheetRefusal}));
    // Sheet1 names no class, so this refusal has to come from the 班级 column.
    importSheet("Sheet1", withClass);
    EXPECT_EQ(answerAlert(), QStringList({"无法导入", columnRefusal}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_scores"), 0);

    // The full-width brackets and the missing ones both equal 初一(1)班, and the closing (2) is taken
    // as the mark of a copy, not as class 2. The rows refused above now reach the confirmation,
    // where the two name matches are listed.
    for (const QString ours : {"初一（1）班", "初一1班 (2)"}) {
        importSheet(ours, rows);
        EXPECT_EQ(answerAlert("取消"),
                  QStringList({"确认导入", "读到 8 条成绩，导入本场考试。\n\n"
                                           "2 行的学号对不上本班学生，按姓名对上：王芳、赵娜"}));
    }
    // The sheet name that was refused before is accepted here, because 2024010101 is a number of
    // this class. The 01 in front of 王芳 does not matter, and no row is listed as matched by name.
    importSheet("初一(2)班", {{"学号", "姓名", "分数"}, {"2024010101", "01 王芳", "88"}});
    EXPECT_EQ(answerAlert("导入"), QStringList({"确认导入", "读到 1 条成绩，导入本场考试。"}));
    answerAlert();
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_scores"), 1);
}

// A book of one sheet per exam, every sheet this class's: the teacher
// chooses which one, and the confirmation names it.
TEST_F(GradeSheetScreensTest, WhenSeveralSheetsAreTheClasssTheTeacherChoosesOne)
{
    const QString zhang = addStudent("张三", "2024001");
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-05-20", 120);
    // Both sheets hold the number of the same student, so the students cannot decide between them
    // and the teacher is asked.
    const QString book = writtenFile(
        files.filePath("各次考试.xlsx"),
        craftedWorkbook({{"月考", craftedRow(1, {"学号", "分数"}) + craftedRow(2, {"#2024001", "#70"})},
                         {"期中", craftedRow(1, {"学号", "分数"}) + craftedRow(2, {"#2024001", "#90"})}}));
    push(new GradeEntryViewController(exam.localId));
    pressBar("entryMoreButton");
    pickPopoverRow("导入本场成绩");
    pickFile(book);
    // The buttons of this alert carry the sheet names, so answering with 期中 chooses that sheet.
    EXPECT_EQ(
        answerAlert("期中"),
        QStringList({"选择工作表", "表中有 2 张工作表都有本班学生：月考、期中。请选择要导入的工作表。"}));
    EXPECT_EQ(answerAlert("导入"),
              QStringList({"确认导入", "读取工作表「期中」\n读到 1 条成绩，导入本场考试。"}));
    EXPECT_EQ(answerAlert(), QStringList({"导入完成", "写入 1 条成绩\n更新已有考试 1 场"}));
    // 90 stands in the 期中 sheet; a 70 would mean that 月考 had been read instead.
    EXPECT_EQ(storedScores(exam.localId), (QHash<QString, double>{{zhang, 90}}));
}
