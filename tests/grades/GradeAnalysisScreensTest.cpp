/*
 * Works the analysis screen, its export and the score chart of one student through clicks on
 * chips, bar buttons and popover rows, then reads labels, bars and chart points back. The analysis
 * is opened from the exam list without a focus exam and from score entry with one, and the two
 * openings select different chips. Export is tested both through the popover and by direct calls
 * on a plain black widget, whose pixels and page sizes can be worked out. Stores are changed while
 * a screen is open to check that it reloads.
 */
#include "ExternalTool.h"
#include "GradesScreenFixture.h"
#include "grades/GradeAnalysisExport.h"
#include "grades/GradeAnalysisViewController.h"
#include "grades/GradeEntryViewController.h"
#include "grades/GradeExamListViewController.h"
#include "platform/Clock.h"
#include "shell/FeatureWiringParts.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/ScoreBarChartView.h"
#include "ui_kit/ScoreChartView.h"

#include <QListWidget>
#include <QRegularExpression>

class GradeAnalysisScreensTest : public GradesScreenFixture {
protected:
    void SetUp() override
    {
        GradesScreenFixture::SetUp();
        // Set after the base SetUp so that this date is the one in force. The exported file names
        // below contain it.
        Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    }

    // Returns an empty string when no chip of the row is selected.
    static QString selectedChip(QWidget* screen, const char* row)
    {
        auto* chips = screen->findChild<ChipRow*>(row);
        const int index = chips->selectedIndex();
        return index < 0 ? QString() : chips->items().at(index).title;
    }
    static void tapChip(QWidget* screen, const char* row, const QString& title)
    {
        auto* chips = screen->findChild<ChipRow*>(row);
        for (int index = 0; index < chips->count(); ++index) {
            if (chips->items().at(index).title == title) {
                QTest::mouseClick(chips->chip(index), Qt::LeftButton);
                return;
            }
        }
        // Records a failure without stopping the test, so later checks still run against the
        // unchanged selection.
        ADD_FAILURE() << "no chip " << title.toStdString();
    }
    static QStringList chipTitles(QWidget* screen, const char* row)
    {
        QStringList titles;
        for (const ChipItem& item : screen->findChild<ChipRow*>(row)->items()) {
            titles.append(item.title);
        }
        return titles;
    }
    static QStringList rankRows(QWidget* screen)
    {
        QStringList rows;
        // The labels come in the order in which findChildren walks the child widgets, so the index
        // checks rely on the rows being created from top to bottom.
        for (QLabel* label : screen->findChild<QWidget*>("analysisRanking")->findChildren<QLabel*>()) {
            rows.append(label->text());
        }
        return rows;
    }
    static QString pdfInfo(const QString& path)
    {
        // Asking for pages up to 10 makes pdfinfo print a size line for each page, which the page
        // size checks need.
        return QString::fromUtf8(runTool("pdfinfo", {"-l", "10", path}).output);
    }
};

TEST_F(GradeAnalysisScreensTest, TheListAndScoreEntryOpenTheAnalysisOnTheirExam)
{
    const QStringList ids = addStudents(2);
    addExam("周测", Subject::chinese(), "2024-05-01");
    const ScoreExam midterm = addExam("期中", Subject::math(), "2024-04-20");
    setScores(midterm, {{ids[0], 95}});

    auto* list = push(new GradeExamListViewController);
    pressBar("gradeExamAnalysisButton");
    auto* analysis = qobject_cast<GradeAnalysisViewController*>(top());
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->title(), "学情分析");
    // The list passes no exam, so both rows start on their widest choice.
    EXPECT_EQ(selectedChip(analysis, "analysisStages"), "全部");
    EXPECT_EQ(selectedChip(analysis, "analysisSubjects"), "全部科目");
    EXPECT_EQ(chipTitles(analysis, "analysisSubjects"), QStringList({"全部科目", "数学", "语文"}));
    nav->pop();
    QApplication::processEvents();
    (void)list;

    // Set before the analysis is opened, since the screen takes its first stage from the preferred
    // one when that holds the subject.
    SubjectCatalog::setPreferredStage(SchoolStage::Junior);
    auto* entry = push(new GradeEntryViewController(midterm.localId));
    pressBar("entryMoreButton");
    pickPopoverRow("学情分析 / 图表");
    // Fetched again because the first analysis screen was popped and the old pointer must not be
    // used.
    analysis = qobject_cast<GradeAnalysisViewController*>(top());
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->title(), "学情分析 · 期中");
    EXPECT_EQ(selectedChip(analysis, "analysisSubjects"), "数学");
    EXPECT_EQ(selectedChip(analysis, "analysisStages"), "初中");
    EXPECT_EQ(rankRows(analysis).mid(0, 2), QStringList({"「期中」排名", "1.  学生1    95/100    优秀"}));

    // A data change puts the chips back on the exam's subject.
    tapChip(analysis, "analysisSubjects", "全部科目");
    EXPECT_EQ(selectedChip(analysis, "analysisSubjects"), "全部科目");
    // Any write that reports a change will do; the score itself doesn't matter to the chips.
    setScores(midterm, {{ids[1], 80}});
    EXPECT_EQ(selectedChip(analysis, "analysisSubjects"), "数学");

    // A stage tap is remembered; a stage without the subject falls back to every subject.
    tapChip(analysis, "analysisStages", "自定义");
    EXPECT_EQ(SubjectCatalog::preferredStage(), SchoolStage::Custom);
    EXPECT_EQ(selectedChip(analysis, "analysisSubjects"), "全部科目");
    EXPECT_EQ(chipTitles(analysis, "analysisSubjects"), QStringList({"全部科目"}));
    // The custom stage has no subject with an exam, so both exams of the class drop out of the
    // count.
    EXPECT_EQ(labelText(analysis, "analysisStats").section('\n', 0, 0), "考试 0 场  ·  成绩记录 0 条");
    (void)entry;
}

TEST_F(GradeAnalysisScreensTest, AnEmptyClassShowsTheGuidesAndExportsItsPage)
{
    auto* analysis = push(new GradeAnalysisViewController(std::nullopt));
    EXPECT_EQ(labelText(analysis, "analysisStats"),
              "考试 0 场  ·  成绩记录 0 条\n还没有可统计的分数。录入或导入成绩后，这里会生成图表。");
    EXPECT_TRUE(analysis->findChild<ScoreChartView*>("analysisTrend")->points().isEmpty());
    const QList<ScoreBarChartView::Bar> bands = analysis->findChild<ScoreBarChartView*>("analysisBands")->bars();
    // The four bands are drawn even without scores, each with a count of 0, while the subject
    // chart below has no bars at all.
    ASSERT_EQ(bands.size(), 4);
    EXPECT_EQ(bands[0].label, "优秀\n≥90");
    EXPECT_EQ(bands[3].detail, "0人");
    EXPECT_TRUE(analysis->findChild<ScoreBarChartView*>("analysisSubjectMeans")->bars().isEmpty());
    EXPECT_EQ(rankRows(analysis), QStringList({"创建考试并录入成绩后，可查看排名"}));

    pressBar("analysisExportButton");
    EXPECT_EQ(popoverHeader(), QStringList({"导出学情分析", "导出当前筛选条件下的图表与统计。"}));
    pickPopoverRow("导出 PDF");
    const QStringList files = sharedFiles();
    ASSERT_EQ(files.size(), 1);
    // The name joins a fixed prefix and the screen title. Without a focus exam both are 学情分析,
    // hence the repetition.
    EXPECT_EQ(files[0].section('/', -1), "学情分析_学情分析_2024-05-20.pdf");
    EXPECT_TRUE(pdfInfo(files[0]).contains(QRegularExpression("Pages:\\s+[1-9]")));
}

TEST_F(GradeAnalysisScreensTest, TheExportCutsTallContentIntoMarkedPages)
{
    QWidget content;
    content.setAutoFillBackground(true);
    QPalette palette = content.palette();
    // Black content tells the captured slice from the white margins around it in the pixel checks.
    palette.setColor(QPalette::Window, Qt::black);
    content.setPalette(palette);
    content.resize(500, 2500);

    const QList<QImage> pages = GradeAnalysisExport::capturePages(&content, "学情分析 · 期中");
    ASSERT_EQ(pages.size(), 3);
    // 500 + 32 = 532 wide and 1100 + 32 = 1132 high, in points. The images hold two pixels for a
    // point, so the pixel positions below are doubled.
    EXPECT_EQ(pages[1].deviceIndependentSize(), QSizeF(532, 1132));
    EXPECT_EQ(pages[2].deviceIndependentSize(), QSizeF(532, 400));
    // The second page's top margin and the space under the third page's slice stay white.
    EXPECT_EQ(pages[1].pixelColor(QPoint(100, 20)), QColor(Qt::white));
    EXPECT_EQ(pages[1].pixelColor(QPoint(100, 200)), QColor(Qt::black));
    // Content ends 16 + 500 = 516 points from the left, so 524 lies in the right margin.
    EXPECT_EQ(pages[1].pixelColor(QPoint(2 * 524, 2 * 200)), QColor(Qt::white));
    // The last slice covers 16 to 316 points from the top: 300 is still content and 340 is the
    // filled space below it.
    EXPECT_EQ(pages[2].pixelColor(QPoint(2 * 100, 2 * 300)), QColor(Qt::black));
    EXPECT_EQ(pages[2].pixelColor(QPoint(2 * 100, 2 * 340)), QColor(Qt::white));
    // The page mark sits 28 pt above the bottom, in the middle.
    const auto inkInMarkBand = [](const QImage& page) {
        // Searches a box 60 points wide around the middle of the page (266 of 532) and from 372 to
        // 388 points down. The slice ends at 316, so a pixel that isn't white has to come from the
        // mark. What the mark says isn't checked.
        for (int y = 2 * (400 - 28); y < 2 * (400 - 12); ++y) {
            for (int x = 2 * 236; x < 2 * 296; ++x) {
                if (page.pixelColor(x, y) != QColor(Qt::white)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(inkInMarkBand(pages[2]));

    const QStringList images = GradeAnalysisExport::images(&content, "期中/3:5");
    EXPECT_EQ(images.size(), 3);
    // The slash and the colon of the title can't stay in a file name, so each becomes a hyphen.
    // The page number follows the date.
    EXPECT_EQ(images[2].section('/', -1), "学情分析_期中-3-5_2024-05-20_3.jpg");
    const QString info = pdfInfo(GradeAnalysisExport::pdf(&content, "学情分析"));
    // The PDF has the same pages as the images, with one PDF point for one point of the layout.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\b"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page\\s+2 size:\\s+532 x 1132"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page\\s+3 size:\\s+532 x 400"))) << info.toStdString();

    content.resize(500, 600);
    EXPECT_EQ(GradeAnalysisExport::images(&content, "学情分析").size(), 1);
    content.resize(500, 1);
    // A height of 1 yields no pages, and the export reports that instead of writing an empty PDF.
    EXPECT_EQ(messageOf([&] { GradeAnalysisExport::pdf(&content, "学情分析"); }), "没有可导出的内容");
}

TEST_F(GradeAnalysisScreensTest, TheScoreChartFollowsOneStudentsSubjects)
{
    // Puts the score chart into ScreenRegistry, from which the test opens it below.
    FeatureWiring::wireGrades();
    const QString zhang = addStudent("张三", "01");
    const ScoreExam first = addExam("一", Subject::math(), "2024-03-05", 120);
    const ScoreExam second = addExam("二", Subject::math(), "2024-04-05", 120);
    const ScoreExam chinese = addExam("三", Subject::chinese(), "2024-05-05", 100);
    setScores(first, {{zhang, 100}});
    // Raises the score above the full score of 120 by SQL, past what setScores was given: 200 is
    // 166.67 percent.
    db().execute("UPDATE student_scores SET score = 200 WHERE exam_local_id = ?", {SQLiteValue::text(first.localId)});
    setScores(second, {{zhang, 120}});
    db().execute("UPDATE student_scores SET score = 130 WHERE exam_local_id = ?", {SQLiteValue::text(second.localId)});
    setScores(chinese, {{zhang, 90}});

    ASSERT_TRUE(ScreenRegistry::shared().scoreChart);
    ViewController* chart = push(ScreenRegistry::shared().scoreChart(zhang));
    EXPECT_EQ(chart->title(), "张三的成绩波动");
    EXPECT_EQ(chipTitles(chart, "scoreChartChips"), QStringList({"全部", "数学", "语文"}));
    auto* list = chart->findChild<QListWidget*>("scoreChartList");
    ASSERT_EQ(list->count(), 3);
    // The list runs from the newest exam to the oldest, whereas the chart points below run from
    // the oldest.
    EXPECT_EQ(list->item(0)->text(), "2024-05-05  语文·三\n90/100  （90分）");
    EXPECT_EQ(list->item(1)->text(), "2024-04-05  数学·二\n130/120  （108.33分）");

    tapChip(chart, "scoreChartChips", "数学");
    const QList<ScoreChartView::Point> points = chart->findChild<ScoreChartView*>("scoreChartView")->points();
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].label, "3/5");
    // The chart of one student caps a percentage at 150, so 166.67 becomes 150.
    EXPECT_EQ(points[0].percent, 150);
    EXPECT_NEAR(points[1].percent, 108.333, 0.001);
    // The figures use the capped value: (150 + 108.33) / 2 = 129.17, and the drop is 150 - 108.33
    // = 41.67.
    EXPECT_EQ(labelText(chart, "scoreChartStats"), "共 2 次  ·  平均 129.17 分（百分制）\n最高 150  ·  最低 108.33  ·  较上次 ↓41.67");

    tapChip(chart, "scoreChartChips", "语文");
    // With a single score there is nothing to compare, so the part about the last exam is left
    // out.
    EXPECT_EQ(labelText(chart, "scoreChartStats"), "共 1 次  ·  平均 90 分（百分制）\n最高 90  ·  最低 90");
    // Deleting the chosen subject's last score returns to every subject.
    store().deleteExam(chinese.localId);
    EXPECT_EQ(selectedChip(chart, "scoreChartChips"), "全部");
    EXPECT_EQ(list->count(), 2);

    const ScoreExam again = addExam("四", Subject::math(), "2024-05-10", 120);
    setScores(again, {{zhang, 120}});
    // 130 of 120 equals the exam of 2024-04-05, which makes the change exactly zero.
    db().execute("UPDATE student_scores SET score = 130 WHERE exam_local_id = ?", {SQLiteValue::text(again.localId)});
    store().saveExam(again); // a write that posts, so the chart reloads
    // No change is shown with the upward arrow and 0.
    EXPECT_TRUE(labelText(chart, "scoreChartStats").endsWith("较上次 ↑0"));

    // A student without scores still gets a chart screen, with a guide in place of the figures.
    ViewController* empty = push(ScreenRegistry::shared().scoreChart(addStudent("李四", "02")));
    EXPECT_EQ(labelText(empty, "scoreChartStats"),
              "该科目还没有成绩。在「成绩管理」中创建考试并填写分数后，会自动出现在这里。");
}
