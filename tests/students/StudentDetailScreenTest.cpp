/*
 * Drives the student's archive page as a teacher would: a test stores data, opens the page in a
 * shown navigation stack, then reads labels by object name or clicks buttons and answers the
 * sheets, prompts and alerts through SheetDriver. Points and work logs reach the page through the
 * shared sources, and other screens through the screen registry, so a test can put a lambda in
 * either place or install the real point source. Several tests change data while the page is open
 * and check what it shows afterwards. The helpers search for widgets at each call, because a
 * rebuild may replace them.
 */
#include "ArchiveScreenFixture.h"
#include "mistakes/MistakeRecord.h"
#include "mistakes/MistakeStore.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/AttendanceKind.h"
#include "storage/AttendanceKindDef.h"
#include "storage/BehaviorRecord.h"
#include "storage/CommentKind.h"
#include "storage/ScoreExam.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentCustomField.h"
#include "storage/StudentCustomValue.h"
#include "points/PointSettings.h"
#include "points/PointStore.h"
#include "students/StudentArchivePointSource.h"
#include "students/StudentDetailViewController.h"
#include "ui_kit/ScoreChartView.h"

#include <QLayout>
#include <QPushButton>
#include <QScrollArea>

using Rows = QList<QPair<QString, QString>>;

class StudentDetailScreenTest : public ArchiveScreenFixture {
protected:
    // Sets the page that the other helpers read, so it comes before any of them.
    StudentDetailViewController* openPage(const QString& localId)
    {
        page = open(new StudentDetailViewController(localId));
        return page;
    }

    QWidget* card(const QString& name) const
    {
        // A missing card is recorded as a failure but does not stop the test; the result is then
        // null, and helpers that go on to use it need the card to exist.
        QWidget* found = page->findChild<QWidget*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    Rows rows(const QString& cardName) const
    {
        Rows result;
        // A row must hold both labels, as they are used without a check; a row with a call link
        // has them too, so it is listed here like the others.
        for (QWidget* row : card(cardName)->findChildren<QWidget*>(QStringLiteral("infoRow"))) {
            result << qMakePair(row->findChild<QLabel*>("rowLabel")->text(), row->findChild<QLabel*>("rowValue")->text());
        }
        return result;
    }

    // The labels of the rows that are call links.
    QStringList phoneLinks(const QString& cardName) const
    {
        QStringList result;
        for (QWidget* row : card(cardName)->findChildren<QWidget*>(QStringLiteral("infoRow"))) {
            if (row->findChild<QPushButton*>("phoneLink")) {
                result << row->findChild<QLabel*>("rowLabel")->text();
            }
        }
        return result;
    }

    QStringList cardTexts(const QString& cardName, const QString& labelName) const
    {
        return texts(card(cardName), labelName);
    }

    int rowCount(const QString& cardName) const
    {
        return int(card(cardName)->findChildren<QWidget*>(QStringLiteral("recordRow")).size());
    }

    // The page's views from top to bottom.
    QStringList order() const
    {
        // The order is taken from the layout, since findChildren() follows the object tree and not
        // the place on the screen. Each layout item must be a widget: a spacer or nested layout
        // would give a null here.
        QWidget* content = page->findChild<QScrollArea*>("archiveScroll")->widget();
        QStringList names;
        for (int i = 0; i < content->layout()->count(); ++i) {
            names << content->layout()->itemAt(i)->widget()->objectName();
        }
        return names;
    }

    void click(const QString& cardName, const QString& buttonName)
    {
        auto* button = card(cardName)->findChild<QPushButton*>(buttonName);
        ASSERT_NE(button, nullptr) << buttonName.toStdString();
        // A dialog that has just been answered may still be closing.
        UiTest::waitUntil([] { return QApplication::activeModalWidget() == nullptr; });
        // Clicks land where the teacher sees the button: scroll to it first.
        page->findChild<QScrollArea*>("archiveScroll")->ensureWidgetVisible(button);
        // The first round of events settles the scroll before the click is sent; the second runs
        // what the click has queued.
        QApplication::processEvents();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    void mark(const QString& studentId, const QDate& day, const AttendanceKind& kind, const QString& note = {})
    {
        store().markAbnormal(studentId, StudentDateFormat::day(day), kind, note);
    }

    void score(const QString& studentId, const QString& date, double value, double fullScore = 100)
    {
        ScoreExam exam = ScoreExam::blank(classId);
        exam.title = QStringLiteral("单元测") + date;
        exam.examDate = date;
        exam.fullScore = fullScore;
        store().saveExam(exam);
        store().saveExamScores(exam.localId, {{studentId, value}});
    }

    StudentDetailViewController* page = nullptr;
};

TEST_F(StudentDetailScreenTest, ShowsEveryCardOnceInOrderWithTheStudentsOwnInformation)
{
    // The field is stored first, because the student's value refers to it by localId.
    const StudentCustomField emergency = store().saveCustomField(std::nullopt, QStringLiteral("紧急联系电话"));
    StudentAggregate zhang = newStudent("张三", "2024001");
    zhang.profile.gender = Gender::Female;
    zhang.profile.phone = QStringLiteral("12345");
    zhang.guardians << guardian(zhang, "张父", "138-0013-8000") << guardian(zhang, "张母", "139-0000-2222");
    zhang.guardians[1].relation = GuardianRelation::mother();
    StudentCustomValue value;
    value.localId = QStringLiteral("v1");
    value.studentLocalId = zhang.profile.localId;
    value.fieldLocalId = emergency.localId;
    value.value = QStringLiteral("139 0000 1111");
    zhang.customValues << value;
    store().save(zhang);

    openPage(zhang.profile.localId);

    EXPECT_EQ(page->title(), "学生档案");
    EXPECT_EQ(order(), QStringList({"archiveHeader", "qrCard", "basicCard", "familyCard", "healthCard", "residenceCard",
                                    "attendanceCard", "behaviorCard", "pointsCard", "scoreCard", "mistakeCard",
                                    "commentCard", "workLogCard", "archiveFooter"}));
    EXPECT_EQ(texts(card("archiveHeader"), "archiveSubtitle"), QStringList({"女 · 汉族 · 学号 2024001"}));
    EXPECT_FALSE(card("qrCard")->findChild<QLabel*>("qrImage")->pixmap().isNull());
    EXPECT_EQ(rows("familyCard").mid(0, 6), Rows({{"家长姓名1", "张父"}, {"联系电话", "138-0013-8000"}, {"监护人类型", "父亲"},
                                                {"家长姓名2", "张母"}, {"联系电话", "139-0000-2222"}, {"监护人类型", "母亲"}}));
    EXPECT_EQ(phoneLinks("familyCard"), QStringList({"联系电话", "联系电话"}));
    // A five-digit phone stays plain; a custom column naming a phone links.
    EXPECT_EQ(rows("basicCard").mid(6), Rows({{"联系方式", "12345"}, {"紧急联系电话", "139 0000 1111"}}));
    EXPECT_EQ(phoneLinks("basicCard"), QStringList({"紧急联系电话"}));
    EXPECT_EQ(rows("healthCard"), Rows({{"健康档案", "未填写（选填）"}}));
    // The footer is itself the label, and the search covers only what lies inside a widget, so it
    // finds nothing here and the next line asks the page instead.
    EXPECT_TRUE(cardTexts("archiveFooter", "archiveFooter").isEmpty());
    EXPECT_TRUE(page->findChild<QLabel*>("archiveFooter")->text().startsWith("本地状态：待上传（版本 1）\n数据保存在本机"));
}

TEST_F(StudentDetailScreenTest, APhoneLinkOffersTheNumberToDial)
{
    StudentAggregate zhang = newStudent("张三", "2024001");
    zhang.guardians << guardian(zhang, "张父", "138-0013-8000");
    store().save(zhang);
    openPage(zhang.profile.localId);

    QTest::mouseClick(card("familyCard")->findChild<QPushButton*>("phoneLink"), Qt::LeftButton);

    QMessageBox* prompt = UiTest::waitForMessageBox(10000);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->objectName(), "phonePrompt");
    // The card shows the number as it was typed, but the prompt offers it without the hyphens.
    EXPECT_EQ(prompt->text(), "13800138000");
    prompt->close();
}

TEST_F(StudentDetailScreenTest, AStudentDeletedMeanwhileCannotBeOpenedAndThePageLeaves)
{
    const QString zhang = addStudent("张三", "2024001");
    store().deleteStudent(zhang);
    // open() is used directly: the page leaves the stack by itself, so it is not kept in the page
    // field for the helpers.
    open(new StudentDetailViewController(zhang));

    EXPECT_EQ(SheetDriver::answerAlert(), QStringList({"无法打开", "学生不存在"}));
    // The page leaves after the alert is answered, which may take some turns of the event loop;
    // one controller left means that only the root remains.
    UiTest::waitUntil([&] { return nav->viewControllers().size() == 1; });
    EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(StudentDetailScreenTest, AnEditShowsWhenThePageComesBack)
{
    const QString zhang = addStudent("张三", "2024001");
    // The factory is shared beyond this test, so it is set back at the end. A plain ViewController
    // takes the editor's place, and the test saves the change itself while that controller covers
    // the page.
    StudentDetailViewController::editorFactory() = [](const QString&) { return new ViewController; };
    openPage(zhang);
    pressBar("archiveEditButton");
    ASSERT_NE(top(), page);

    StudentAggregate stored = store().load(zhang);
    stored.profile.name = QStringLiteral("张珊");
    store().save(stored);
    nav->pop();
    QApplication::processEvents();

    EXPECT_EQ(texts(card("archiveHeader"), "archiveName"), QStringList({"张珊"}));
    StudentDetailViewController::editorFactory() = nullptr;
}

TEST_F(StudentDetailScreenTest, AttendanceCountsEveryMarkListsTwelveAndPutsAKindNoLongerDefinedLast)
{
    const QString zhang = addStudent("张三", "2024001");
    for (int day = 0; day < 15; ++day) {
        mark(zhang, QDate(2025, 2, 1).addDays(day), day < 10 ? AttendanceKind::late() : AttendanceKind::sickLeave());
    }
    // The marks outlive the definition of their kind. 迟到 is then listed after 病假, although it has
    // ten marks against five and its days came first.
    for (const AttendanceKindDef& def : store().listAttendanceKinds()) {
        if (def.code == QLatin1String("late")) {
            store().deleteAttendanceKind(def);
        }
    }
    openPage(zhang);

    EXPECT_EQ(cardTexts("attendanceCard", "cardSummary"), QStringList({"累计 15 次：病假 5  ·  迟到 10"}));
    // All 15 marks are counted but 12 rows are shown, newest first: 1 February plus 14 days gives
    // 2月15日 at the top.
    EXPECT_EQ(rowCount("attendanceCard"), 12);
    EXPECT_EQ(texts(card("attendanceCard")->findChild<QWidget*>("recordRow"), "recordDate"), QStringList({"2月15日"}));
}

TEST_F(StudentDetailScreenTest, BehaviourCardCountsPositiveAndAttentionAndListsSix)
{
    const QString zhang = addStudent("张三", "2024001");
    const QList<BehaviorKind> kinds{BehaviorKind::Praise, BehaviorKind::Praise,     BehaviorKind::Progress,
                                    BehaviorKind::Duty,   BehaviorKind::Duty,       BehaviorKind::Discipline,
                                    BehaviorKind::Other};
    // Praise 2, progress 1 and duty 2 make the 5 positive records; discipline and other make the 2
    // for attention. The dates rise with i, so 记录6 is the newest and heads the list.
    for (int i = 0; i < kinds.size(); ++i) {
        store().addBehavior(zhang, QStringLiteral("2025-03-0%1").arg(i + 1), kinds.at(i), QStringLiteral("记录%1").arg(i));
    }
    openPage(zhang);

    EXPECT_EQ(cardTexts("behaviorCard", "cardSummary"),
              QStringList({"共 7 条  ·  正向 5  ·  待关注 2\n表扬 2  ·  进步 1  ·  纪律 1  ·  值日 2  ·  其他 1"}));
    EXPECT_EQ(rowCount("behaviorCard"), 6);
    EXPECT_EQ(texts(card("behaviorCard")->findChild<QWidget*>("recordRow"), "recordText"), QStringList({"记录6"}));
}

TEST_F(StudentDetailScreenTest, ScoresSummariseTheChangeAndPlotAtMostOneHundredFifty)
{
    const QString zhang = addStudent("张三", "2024001");
    score(zhang, "2025-01-10", 80);
    score(zhang, "2025-02-10", 80);
    openPage(zhang);
    EXPECT_EQ(cardTexts("scoreCard", "cardSummary"), QStringList({"共 2 次  ·  百分制平均 80  ·  较上次 ↑0"}));

    // The SQL changes the stored score without passing through the store's methods, so the page is
    // told to reload. 160 of 100 is 160 percent: the chart cuts it to 150, while the text line
    // keeps 160/100.
    db().execute("UPDATE student_scores SET score = 160 WHERE exam_local_id IN "
                 "(SELECT local_id FROM score_exams WHERE exam_date = '2025-01-10')");
    page->reload();
    const QList<ScoreChartView::Point> points = card("scoreCard")->findChild<ScoreChartView*>("scoreChart")->points();
    ASSERT_EQ(points.size(), 2);
    // The chart runs from the oldest exam to the newest, the score lines the other way round.
    EXPECT_EQ(points.at(0).label, "1/10");
    EXPECT_DOUBLE_EQ(points.at(0).percent, 150);
    EXPECT_EQ(cardTexts("scoreCard", "scoreLine"),
              QStringList({"2025-02-10  语文 单元测2025-02-10  80/100", "2025-01-10  语文 单元测2025-01-10  160/100"}));
}

TEST_F(StudentDetailScreenTest, MistakesAndCommentsShowTheirNewestItem)
{
    const QString zhang = addStudent("张三", "2024001");
    for (const char* title : {"分数加法", "鸡兔同笼", "乘法分配律"}) {
        MistakeRecord mistake = MistakeRecord::blank(classId, zhang, Subject::math());
        mistake.title = QString::fromUtf8(title);
        MistakeStore::shared().save(mistake);
        // Toggling turns a new mistake, which starts as not mastered, into a mastered one; a
        // second call would turn it back.
        MistakeStore::shared().toggleMastered(mistake.localId);
    }
    store().upsertComment(zhang, CommentKind::TermEnd, "期末", "学习认真。", "import", false);
    openPage(zhang);

    EXPECT_EQ(cardTexts("mistakeCard", "cardCaption"), QStringList({"已掌握 3 条"}));
    EXPECT_EQ(cardTexts("commentCard", "cardCaption"), QStringList({"期末评语  ·  表格导入"}));
    EXPECT_EQ(cardTexts("commentCard", "cardLine"), QStringList({"学习认真。"}));
}

TEST_F(StudentDetailScreenTest, PointsCardShowsTheSourcesSummaryAndAtMostSixEntries)
{
    const QString zhang = addStudent("张三", "2024001");
    StudentArchiveSources::shared().points = [](const QString&) {
        StudentArchivePoints points;
        points.showPet = true;
        points.points = 12;
        points.petSpeciesTitle = QStringLiteral("小龙");
        points.stageTitle = QStringLiteral("幼崽");
        points.nextStage = StudentArchivePoints::NextLevel{18, QStringLiteral("成长")};
        for (int i = 0; i < 7; ++i) {
            // Only the first entry takes points away, so its place at the top shows that the card
            // keeps the order of the source. Six of the seven are listed, and 7 - 6 = 1 is named
            // as left over.
            points.entries << StudentArchivePoints::Entry{QStringLiteral("课堂发言"), i == 0 ? -1 : 2,
                                                         QStringLiteral("2025-03-05"), std::nullopt};
        }
        return points;
    };
    openPage(zhang);

    EXPECT_EQ(cardTexts("pointsCard", "cardSummary"), QStringList({"当前 12 分\n小龙·幼崽（默认）  ·  距成长差 18"}));
    // Asks whether the button is hidden within the page, whatever the state of the window around
    // it.
    EXPECT_TRUE(card("pointsCard")->findChild<QPushButton*>("changePetButton")->isVisibleTo(page));
    QStringList entries = cardTexts("pointsCard", "pointEntry");
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries.first(), "2025-03-05  -1  课堂发言");
    EXPECT_EQ(cardTexts("pointsCard", "pointMore"), QStringList({"另有 1 条，点「流水」查看"}));
}

TEST_F(StudentDetailScreenTest, AWorkLogChangeElsewhereRebuildsAndARowOpensTheEntryItShows)
{
    const QString zhang = addStudent("张三", "2024001");
    QList<StudentArchiveSources::WorkLogLine> lines{{"w1", "2025-03-04  ·  家访  ·  第一次"}};
    // The list is captured by reference, so the line added later is seen when the page asks again.
    StudentArchiveSources::shared().linkedWorkLogs = [&lines](const QString&) { return lines; };
    QString opened;
    ScreenRegistry::shared().workLogEdit = [&opened](const QString& localId) {
        opened = localId;
        return new ViewController;
    };
    openPage(zhang);
    EXPECT_EQ(cardTexts("workLogCard", "workLogText"), QStringList({"2025-03-04  ·  家访  ·  第一次"}));

    lines.prepend({"w2", "2025-03-05  ·  谈话  ·  第二次"});
    // Changing the list tells the page nothing; the notification does. Events are processed before
    // the rows are looked up, so that the buttons of the rebuilt card are found.
    NotificationCenter::shared().post(StoreNotifications::workLogDidChange);
    QApplication::processEvents();
    const QList<QPushButton*> rows = card("workLogCard")->findChildren<QPushButton*>("workLogRow");
    ASSERT_EQ(rows.size(), 2);
    // The new line is at index 0 and has moved w1 to index 1; the row has to open the entry it
    // shows now.
    QTest::mouseClick(rows.at(1), Qt::LeftButton);
    EXPECT_EQ(opened, "w1");
}

TEST_F(StudentDetailScreenTest, RegisteringTodayKeepsOneMarkAndRestoringWithoutOneJustReloads)
{
    const QString zhang = addStudent("张三", "2024001");
    openPage(zhang);

    click("attendanceCard", "registerTodayButton");
    EXPECT_EQ(SheetDriver::destructiveActionsOf("registerTodaySheet"), QStringList{"恢复为正常"});
    EXPECT_EQ(SheetDriver::choose("registerTodaySheet", "迟到"),
              QStringList({"迟到", "早退", "病假", "事假", "旷课", "恢复为正常", "取消"}));
    EXPECT_EQ(SheetDriver::answerPrompt("堵车").title, "迟到");
    click("attendanceCard", "registerTodayButton");
    SheetDriver::choose("registerTodaySheet", "病假");
    const SheetDriver::PromptShown shown = SheetDriver::answerPrompt("发烧");
    EXPECT_EQ(shown.message, "备注可选填");
    EXPECT_EQ(shown.placeholder, "如：发烧请假");

    // Registering the same day twice replaces kind and note: 迟到 with 堵车 is gone, and 病假 with 发烧 is
    // the one mark left.
    const QList<AttendanceRecord> marks = store().listAttendance(zhang, false);
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.first().kind, AttendanceKind::sickLeave());
    EXPECT_EQ(marks.first().note, "发烧");
    EXPECT_EQ(cardTexts("attendanceCard", "cardSummary"), QStringList({"累计 1 次：病假 1"}));

    // The mark is taken away through the store, so 恢复为正常 has nothing to remove when it is chosen;
    // that is no error, and the card ends up empty.
    store().restoreNormal(zhang, "2025-03-05");
    click("attendanceCard", "registerTodayButton");
    SheetDriver::choose("registerTodaySheet", "恢复为正常");
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    EXPECT_EQ(cardTexts("attendanceCard", "cardEmpty"), QStringList({"暂无异常记录。正常到校不写入档案。"}));
}

TEST_F(StudentDetailScreenTest, PointsAreGivenByRuleOrByAWholeNumberAndTheStoresRefusalShows)
{
    StudentArchivePointSource::install();
    const QString zhang = addStudent("张三", "2024001");
    openPage(zhang);

    click("pointsCard", "addPointButton");
    // The student has 0 points, so a rule that takes 2 away is refused by the store and the page
    // shows its message.
    EXPECT_EQ(SheetDriver::choose("addPointSheet", "纪律提醒 -2"),
              QStringList({"课堂发言 +2", "作业优秀 +2", "值日认真 +1", "助人为乐 +3", "迟到 -1", "未交作业 -1",
                           "纪律提醒 -2", "自定义…", "取消"}));
    EXPECT_EQ(SheetDriver::answerAlert(), QStringList({"无法记分", "积分已为 0，无法再扣"}));

    const auto custom = [this](const QString& value) {
        click("pointsCard", "addPointButton");
        SheetDriver::choose("addPointSheet", "自定义…");
        SheetDriver::answerPrompt("表现好", value);
    };
    const QStringList notWhole{"分值无效", "请输入整数。"};
    const QStringList beyondTheLimit{"分值无效", "请输入 -1000000 到 1000000 之间的整数。"};
    // Text that is not a whole number and a number beyond the limit have different messages;
    // 1000001 and -1000001 each lie one past the limit.
    for (const auto& [value, alert] : {std::pair{"2.5", notWhole}, {"3分", notWhole}, {"--2", notWhole},
                                       {"", notWhole}, {"1000001", beyondTheLimit}, {"-1000001", beyondTheLimit}}) {
        custom(QString::fromUtf8(value));
        EXPECT_EQ(SheetDriver::answerAlert(), alert) << value;
        // The refused prompt stays with what was typed until 取消.
        QDialog* refused = SheetDriver::waitForPrompt();
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(refused->findChild<QLineEdit*>("textPromptSecondField")->text(), QString::fromUtf8(value));
        // The prompt has to be gone before the next round clicks the button on the page below it.
        refused->reject();
    }
    // The order matters: 3 + 3 - 2 = 4, whereas -2 at the start would meet 0 points and be
    // refused. Spaces around the number and a plus sign are accepted.
    for (const char* value : {" 3 ", "+3", "-2"}) {
        custom(QString::fromUtf8(value));
    }
    EXPECT_EQ(PointStore::shared().points(zhang), 4);
    EXPECT_EQ(cardTexts("pointsCard", "cardSummary"), QStringList({"当前 4 分"}));
    // Zero is a whole number within the limit, so the prompt lets it pass and the refusal comes
    // from the store, under another title.
    custom("0");
    EXPECT_EQ(SheetDriver::answerAlert(), QStringList({"无法记分", "分值不能为 0"}));
}

// Given two 刘洋, the 记一分 sheet and the notebook the 错题 card opens name
// the one whose page it is.
TEST_F(StudentDetailScreenTest, WhatThePageOpensForAStudentOfASharedNameSaysWhichOne)
{
    StudentArchivePointSource::install();
    addStudent("刘洋", "2024004");
    const QString liu = addStudent("刘洋", "2024017");
    QString notebookOf;
    ScreenRegistry::shared().mistakeList = [&](const QString&, const QString& name) {
        notebookOf = name;
        return nullptr;
    };
    openPage(liu);

    click("pointsCard", "addPointButton");
    QMenu* sheet = SheetDriver::waitForSheet("addPointSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(texts(sheet, "actionSheetTitle") + texts(sheet, "actionSheetMessage"),
              QStringList({"记一分", "刘洋（2024017）"}));
    SheetDriver::choose("addPointSheet", "取消");
    click("mistakeCard", "mistakeButton");
    EXPECT_EQ(notebookOf, "刘洋（2024017）");
}

TEST_F(StudentDetailScreenTest, ThePointsCardReadsThePointStore)
{
    StudentArchivePointSource::install();
    const QString zhang = addStudent("张三", "2024001");
    PointSettings settings = PointStore::shared().settings();
    settings.showPet = settings.showTier = true;
    PointStore::shared().saveSettings(settings);
    PointStore::shared().apply(zhang, "课堂发言", 12);
    openPage(zhang);

    // Both next levels begin at 30 points: 12 + 18 = 30. The pet and tier lines appear because the
    // settings saved above switch them on.
    EXPECT_EQ(cardTexts("pointsCard", "cardSummary"),
              QStringList({"当前 12 分\n小龙·幼崽（默认）  ·  距成长差 18\n青铜  ·  距白银还差 18 分"}));
    // A change made elsewhere rebuilds the page at once.
    PointStore::shared().apply(zhang, "助人为乐", 3);
    QApplication::processEvents();
    EXPECT_EQ(cardTexts("pointsCard", "cardSummary").value(0).section('\n', 0, 0), "当前 15 分");
}

TEST_F(StudentDetailScreenTest, AClassWithoutPointSettingsShowsEveryCardOnce)
{
    StudentArchivePointSource::install();
    const QString zhang = addStudent("张三", "2024001");
    // The first settings read stores the class's defaults and posts pointDidChange.
    ASSERT_EQ(count("SELECT COUNT(*) FROM point_settings"), 0);
    // Opening the page causes that first read, so the notice can arrive in the middle of building,
    // and a rebuild started from it could add the cards a second time. The counts below, one
    // points card and 14 views as in the first test, rule that out.
    openPage(zhang);
    QApplication::processEvents();
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_settings"), 1);
    EXPECT_EQ(page->findChildren<QWidget*>("pointsCard").size(), 1);
    EXPECT_EQ(order().size(), 14);
}

TEST_F(StudentDetailScreenTest, ThePetPickerOffersResetOnlyForTheStudentsOwnPet)
{
    const QString zhang = addStudent("张三", "2024001");
    // This flag is captured by reference and changed between the clicks without a notification, so
    // the second click must still find the new value.
    bool custom = false;
    StudentArchiveSources::shared().points = [&custom](const QString&) {
        StudentArchivePoints points;
        points.showPet = true;
        points.customPet = custom;
        points.petSpecies = QStringLiteral("cat");
        return points;
    };
    QList<bool> offeredReset;
    QString hint;
    // The two callbacks are not used; the lambda notes what the page asked for and returns null,
    // so there is no picker to show.
    ScreenRegistry::shared().petSpeciesPicker = [&](const QString&, const QString& text, bool showsReset,
                                                    std::function<void(const QString&)>, std::function<void()>) {
        offeredReset << showsReset;
        hint = text;
        return nullptr;
    };
    openPage(zhang);
    click("pointsCard", "changePetButton");
    custom = true;
    click("pointsCard", "changePetButton");

    EXPECT_EQ(offeredReset, QList<bool>({false, true}));
    EXPECT_EQ(hint, "为 张三 选择宠物");

    // A namesake joins the class: the hint says which 张三.
    addStudent("张三", "2024009");
    click("pointsCard", "changePetButton");
    EXPECT_EQ(hint, "为 张三（2024001） 选择宠物");
}
