#include "GradesScreenFixture.h"
#include "PaintedListDriver.h"
#include "ScreenTestHelpers.h"
#include "grades/GradeEntryViewController.h"
#include "grades/GradeExamFormViewController.h"
#include "grades/GradeExamListViewController.h"
#include "grades/ScoreEntryRows.h"
#include "grades/ScoreField.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

struct ShownRow {
    QString name;
    QString rank;
    QString score;
};

QStringList foreignEditorWarnings;

void catchForeignEditors(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("does not belong to this view"))) {
        foreignEditorWarnings.append(message);
    }
}

} // namespace

class GradeEntryScreenTest : public GradesScreenFixture {
protected:
    GradeEntryViewController* open(const ScoreExam& exam)
    {
        return push(new GradeEntryViewController(exam.localId));
    }

    static RowListView* table(QWidget* screen) { return PaintedList::find(screen, "scoreEntryTable"); }

    // The rows in the order shown.
    static QList<ShownRow> shownRows(QWidget* screen)
    {
        QList<ShownRow> rows;
        const QAbstractItemModel* model = table(screen)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            rows.append({index.data(Qt::DisplayRole).toString(),
                         index.data(ScoreEntryRows::BadgeTextRole).toString(),
                         index.data(ScoreEntryRows::ScoreTextRole).toString()});
        }
        return rows;
    }
    static QStringList column(QWidget* screen, QString ShownRow::*member)
    {
        QStringList out;
        for (const ShownRow& row : shownRows(screen)) {
            out.append(row.*member);
        }
        return out;
    }
    // The student's score field: the open one, or the one a click on the row's field opens.
    static QLineEdit* fieldOf(QWidget* screen, const QString& name)
    {
        RowListView* list = table(screen);
        const int row = PaintedList::rowNamed(list, name);
        if (row < 0) {
            ADD_FAILURE() << "no row " << name.toStdString();
            return nullptr;
        }
        const QModelIndex index = list->model()->index(row, 0);
        if (auto* open = qobject_cast<QLineEdit*>(list->indexWidget(index))) {
            return open;
        }
        list->scrollTo(index);
        PaintedList::clickPart(list, row, 0);
        return qobject_cast<QLineEdit*>(list->indexWidget(index));
    }
    static void type(QWidget* screen, const QString& name, const QString& text)
    {
        QLineEdit* field = fieldOf(screen, name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        typeText(field, text);
    }
    void chooseSort(const QString& choice)
    {
        pressBar("entryMoreButton");
        pickPopoverRow("排序");
        EXPECT_EQ(popoverHeader(), QStringList({"本场排序", "按分数排序时左侧显示名次。"}));
        pickPopoverRow(choice);
    }
};

TEST_F(GradeEntryScreenTest, TheHeaderCountsWhatIsTypedAndThePlaceholderShowsTheFullScore)
{
    addStudents(40);
    const ScoreExam exam = addExam("第一单元", Subject::math(), "2024-03-05", 120);
    GradeEntryViewController* entry = open(exam);
    EXPECT_EQ(labelText(entry, "entryTitle"), "第一单元");
    EXPECT_EQ(labelText(entry, "entryMeta"), "数学 · 单元测验 · 2024-03-05 · 满分 120");
    EXPECT_EQ(labelText(entry, "entryStat"), "已填 0/40 人。空白表示未录入，不写入档案。");
    // The placeholder whole, in the placeholder's own small size
    auto* empty = static_cast<ScoreField*>(fieldOf(entry, "学生1"));
    EXPECT_EQ(empty->placeholder(), "满分120");
    EXPECT_EQ(ScoreField::placeholderFont().pixelSize(), 13);
    EXPECT_LE(QFontMetrics(ScoreField::placeholderFont()).horizontalAdvance("满分120"),
              empty->placeholderRect().width());

    type(entry, "学生1", "90");
    type(entry, "学生2", "85");
    EXPECT_EQ(labelText(entry, "entryStat"), "已填 2/40  ·  平均 87.5  ·  最高 90  ·  最低 85");
    type(entry, "学生1", "100");
    type(entry, "学生2", "95");
    type(entry, "学生3", "96");
    type(entry, "学生4", "九十");
    EXPECT_EQ(labelText(entry, "entryStat"), "已填 3/40  ·  平均 97  ·  最高 100  ·  最低 95");
}

TEST_F(GradeEntryScreenTest, ScoreOrderRanksLikeACompetitionAndNumberOrderRemovesTheRanks)
{
    const QStringList ids = addStudents(6);
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05");
    setScores(exam, {{ids[5], 80}, {ids[3], 90}, {ids[1], 90}, {ids[4], 95}});
    GradeEntryViewController* entry = open(exam);
    chooseSort("本场分数（高→低，显示名次）");
    EXPECT_EQ(column(entry, &ShownRow::name),
              QStringList({"学生5", "学生2", "学生4", "学生6", "学生1", "学生3"}));
    EXPECT_EQ(column(entry, &ShownRow::rank), QStringList({"1", "2", "2", "4", "", ""}));

    pressBar("entryMoreButton");
    pickPopoverRow("排序");
    EXPECT_EQ(popoverRows(), QStringList({"学号顺序", "本场分数（高→低，显示名次） ✓", "取消"}));
    pickPopoverRow("学号顺序");
    EXPECT_EQ(column(entry, &ShownRow::name),
              QStringList({"学生1", "学生2", "学生3", "学生4", "学生5", "学生6"}));
    EXPECT_EQ(column(entry, &ShownRow::rank), QStringList(6, QString()));
}

// In score order the rows keep their places while she types: Enter after a
// new top score goes on to the student under it in the list she sees, never
// to one who already has a score. Choosing the order again, or coming back
// to the screen, takes the typed scores in.
TEST_F(GradeEntryScreenTest, InScoreOrderTheRowsStayWhileSheTypesSoNoScoreReplacesAnother)
{
    const QStringList ids = addStudents(4);
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05");
    setScores(exam, {{ids[0], 88}, {ids[1], 80}});
    GradeEntryViewController* entry = open(exam);
    chooseSort("本场分数（高→低，显示名次）");
    const QStringList before{"学生1", "学生2", "学生3", "学生4"};
    EXPECT_EQ(column(entry, &ShownRow::name), before);

    // 95 for 学生3, Enter, then 70: each lands where she typed it
    QLineEdit* typed = fieldOf(entry, "学生3");
    typed->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "95");
    EXPECT_EQ(column(entry, &ShownRow::name), before);
    EXPECT_EQ(column(entry, &ShownRow::rank), QStringList({"1", "2", "", ""}));
    EXPECT_TRUE(typed->hasFocus());
    EXPECT_EQ(typed->cursorPosition(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fieldOf(entry, "学生4"));
    QTest::keyClicks(QApplication::focusWidget(), "70");
    EXPECT_EQ(column(entry, &ShownRow::score), QStringList({"88", "80", "95", "70"}));

    // The order chosen again takes them in
    chooseSort("本场分数（高→低，显示名次） ✓");
    EXPECT_EQ(column(entry, &ShownRow::name), QStringList({"学生3", "学生1", "学生2", "学生4"}));
    EXPECT_EQ(column(entry, &ShownRow::rank), QStringList({"1", "2", "3", "4"}));

    // And so does coming back to the screen
    type(entry, "学生4", "99");
    EXPECT_EQ(column(entry, &ShownRow::name).last(), "学生4");
    push(titledRoot());
    nav->pop();
    QApplication::processEvents();
    EXPECT_EQ(column(entry, &ShownRow::name), QStringList({"学生4", "学生3", "学生1", "学生2"}));

    press(entry, "entrySaveButton");
    EXPECT_EQ(answerAlert().value(0), "已保存");
    EXPECT_EQ(storedScores(exam.localId),
              (QHash<QString, double>{{ids[0], 88}, {ids[1], 80}, {ids[2], 95}, {ids[3], 99}}));
}

// Scrolling the list away from the field she types in takes the keys out of
// it: digits never go into a score she cannot see.
// A mistyped burst of digits stops at the most characters a score up to the
// full score can have ("100.00"), so no figure of the header runs long.
TEST_F(GradeEntryScreenTest, AScoreFieldTakesNoMoreCharactersThanAScoreCanHave)
{
    addStudents(1);
    const struct {
        double fullScore;
        int longest;
    } cases[] = {{100, 6}, {150, 6}, {1000, 7}, {5.5, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fullScore);
        GradeEntryViewController* entry = open(addExam("测验", Subject::math(), "2024-03-05", c.fullScore));
        type(entry, "学生1", QString(100, QLatin1Char('7')));
        EXPECT_EQ(fieldOf(entry, "学生1")->text(), QString(c.longest, QLatin1Char('7')));
        type(entry, "学生1", "5.25");
        EXPECT_EQ(fieldOf(entry, "学生1")->text(), "5.25");
        nav->pop();
        QApplication::processEvents();
    }
}

TEST_F(GradeEntryScreenTest, AFieldScrolledOutOfSightTakesNoMoreDigits)
{
    addStudents(40);
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05");
    GradeEntryViewController* entry = open(exam);
    RowListView* list = table(entry);
    QLineEdit* first = fieldOf(entry, "学生1");
    first->setFocus();
    QTest::keyClicks(first, "9");

    // A small turn of the wheel leaves the field in sight, with the keys
    const auto wheel = [list](int notches) {
        const QPointF at(20, 20);
        QWheelEvent event(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &event);
        QApplication::processEvents();
    };
    list->verticalScrollBar()->setSingleStep(2);
    wheel(1);
    ASSERT_GT(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), first);

    // Scrolled far down it is out of sight, and what she types goes into no score
    list->verticalScrollBar()->setSingleStep(64);
    wheel(10);
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "5");
    QStringList typed = column(entry, &ShownRow::score);
    typed.removeAll(QString());
    EXPECT_EQ(typed, QStringList({"9"}));
}

TEST_F(GradeEntryScreenTest, EnterGoesOnToTheNextStudentsFieldAndTheTypedFieldStaysInView)
{
    const QStringList ids = addStudents(40);
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05");
    GradeEntryViewController* entry = open(exam);
    RowListView* list = table(entry);
    const auto inView = [list](QWidget* field) {
        const QRect shown(field->mapTo(list->viewport(), QPoint(0, 0)), field->size());
        return list->viewport()->rect().contains(shown);
    };

    // Enter after a score goes on to the next student's field, as in a spreadsheet
    QLineEdit* first = fieldOf(entry, "学生1");
    first->setFocus();
    typeText(first, "88");
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fieldOf(entry, "学生2"));

    // In score order, the last student's field stays in view with its row,
    // and Enter there goes back to the first score still missing
    chooseSort("本场分数（高→低，显示名次）");
    QLineEdit* last = fieldOf(entry, "学生40");
    last->setFocus();
    ASSERT_TRUE(inView(last));
    typeText(last, "99");
    EXPECT_EQ(column(entry, &ShownRow::name).last(), "学生40");
    EXPECT_TRUE(last->hasFocus());
    EXPECT_TRUE(inView(last));
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fieldOf(entry, "学生2"));

    // Once the order takes it in, Enter there goes on to the row below it
    chooseSort("本场分数（高→低，显示名次） ✓");
    EXPECT_EQ(column(entry, &ShownRow::name).first(), "学生40");
    QTest::keyClick(fieldOf(entry, "学生40"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fieldOf(entry, "学生1"));

    // Tab goes from field to field too, Shift+Tab back
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), fieldOf(entry, "学生2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), fieldOf(entry, "学生1"));
}

// Maximised, she types in the field of the lowest student in view; the window
// made small again keeps that field in view, so what she types next she sees.
TEST_F(GradeEntryScreenTest, TheFieldWithTheKeysStaysInViewWhenTheWindowGetsSmaller)
{
    addStudents(40);
    nav->resize(1440, 900);
    GradeEntryViewController* entry = open(addExam("期中", Subject::math(), "2024-03-05"));
    RowListView* list = table(entry);
    const auto inView = [list](const QRect& shown) { return list->viewport()->rect().contains(shown); };
    int lowest = 0;
    while (lowest + 1 < list->model()->rowCount() &&
           inView(ScoreEntryCell::fieldRect(list->visualRect(list->model()->index(lowest + 1, 0))))) {
        ++lowest;
    }
    ASSERT_GE(lowest, 5);
    ASSERT_TRUE(PaintedList::clickPart(list, lowest, 0));
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr);

    nav->resize(800, 520);
    QApplication::processEvents();

    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(inView(QRect(field->mapTo(list->viewport(), QPoint(0, 0)), field->size())));
    QTest::keyClicks(field, "7");
    EXPECT_EQ(column(entry, &ShownRow::score).value(lowest), "7");
}

// Off until the field texts after a refused save are mended: a refused save shows
// the stored score joined with the typed text ("10092,5").
TEST_F(GradeEntryScreenTest, SavingChecksEveryTextWritesAllOrNothingAndCloses)
{
    const QString zhang = addStudent("张三", "01");
    const QString li = addStudent("李四", "02");
    const QString wang = addStudent("王五", "03");
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05", 150);
    setScores(exam, {{zhang, 100}, {wang, 60}});
    GradeEntryViewController* entry = open(exam);
    EXPECT_EQ(column(entry, &ShownRow::score), QStringList({"100", "", "60"}));

    // The first unreadable text in display order stops the save.
    type(entry, "张三", "92,5");
    type(entry, "李四", "95分");
    type(entry, "王五", "9 5");
    press(entry, "entrySaveButton");
    EXPECT_EQ(answerAlert(), QStringList({"无法保存", "「李四」的分数格式不正确"}));
    EXPECT_EQ(storedScores(exam.localId), (QHash<QString, double>{{zhang, 100}, {wang, 60}}));

    // Out of range: the store refuses and every text stays.
    for (const char* outOfRange : {"150.06", "-1"}) {
        type(entry, "李四", outOfRange);
        type(entry, "王五", "");
        pressBar("entrySaveBarButton");
        EXPECT_EQ(answerAlert(), QStringList({"无法保存", "「李四」的分数需在 0~150 之间"}));
        EXPECT_EQ(column(entry, &ShownRow::score), QStringList({"92,5", outOfRange, ""}));
        EXPECT_EQ(storedScores(exam.localId).size(), 2);
    }

    // 150.04 passes; the cleared field removes 王五's score and no blank becomes 0.
    type(entry, "李四", " 150.04 ");
    press(entry, "entrySaveButton");
    EXPECT_EQ(answerAlert(), QStringList({"已保存", "成绩已写入对应学生档案，可在档案中查看波动图"}));
    EXPECT_EQ(storedScores(exam.localId), (QHash<QString, double>{{zhang, 92.5}, {li, 150.04}}));
    EXPECT_NE(top(), entry);
}

// Given two 刘洋, a refused save says which 刘洋's score cannot be read.
TEST_F(GradeEntryScreenTest, TheRefusalNamesWhichOfTwoStudentsOfOneName)
{
    addStudent("刘洋", "2024004");
    addStudent("刘洋", "2024017");
    GradeEntryViewController* entry = open(addExam("期中", Subject::math(), "2024-03-05"));
    type(entry, "刘洋", "9 5");
    press(entry, "entrySaveButton");
    EXPECT_EQ(answerAlert(), QStringList({"无法保存", "「刘洋（2024004）」的分数格式不正确"}));
}

namespace {

struct Refusal {
    const char* name;
    QString typed;
    // Saves from wherever she is: the bottom button, or Ctrl+S in a field.
    std::function<void(GradeEntryViewController*)> save;
    QString message;
};

} // namespace

// Among 41 students the refusal names whose score it is, told apart from a
// namesake, and the keys wait in her field with the score selected, wherever
// she saved from: the next digit mends it, the next Enter saves nothing.
TEST_F(GradeEntryScreenTest, ARefusedScoreIsNamedAndHerFieldTakesTheKeys)
{
    addStudents(39);
    addStudent("刘洋", "2024001");
    addStudent("刘洋", "2024002");
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05", 150);
    const auto bottomButton = [](GradeEntryViewController* entry) { press(entry, "entrySaveButton"); };
    const auto ctrlSInAnotherField = [this](GradeEntryViewController* entry) {
        type(entry, "学生1", "120");
        QTest::keyClick(fieldOf(entry, "学生1"), Qt::Key_S, Qt::ControlModifier);
    };
    const QList<Refusal> refusals{
        {"above the full score, the bottom button", "151", bottomButton,
         "「刘洋（2024002）」的分数需在 0~150 之间"},
        {"below 0, Ctrl+S in another field", "-1", ctrlSInAnotherField,
         "「刘洋（2024002）」的分数需在 0~150 之间"},
        {"unreadable, the bottom button", "9 5", bottomButton, "「刘洋（2024002）」的分数格式不正确"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        GradeEntryViewController* entry = open(exam);
        RowListView* list = table(entry);
        // The second 刘洋, last in number order.
        const int row = list->model()->rowCount() - 1;
        ASSERT_EQ(list->model()->index(row, 0).data(RecordListModel::MetaTextRole), "学号 2024002");
        list->scrollTo(list->model()->index(row, 0));
        PaintedList::clickPart(list, row, 0);
        typeText(QApplication::focusWidget(), refusal.typed);

        refusal.save(entry);
        EXPECT_EQ(answerAlert(), QStringList({"无法保存", refusal.message}));
        nav->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
        QTest::keyClicks(QApplication::focusWidget(), "7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        EXPECT_EQ(column(entry, &ShownRow::score).value(row), "7");
        EXPECT_EQ(storedScores(exam.localId).size(), 0);
        EXPECT_EQ(top(), entry);
        nav->pop();
        QApplication::processEvents();
    }
}

TEST_F(GradeEntryScreenTest, EmptyClassesDeletedExamsAndClassSwitchesAreHandled)
{
    // A class without students saves and confirms.
    const ScoreExam empty = addExam("期中", Subject::math(), "2024-03-05");
    GradeEntryViewController* entry = open(empty);
    EXPECT_EQ(labelText(entry, "entryStat"), "已填 0/0 人。空白表示未录入，不写入档案。");
    press(entry, "entrySaveButton");
    EXPECT_EQ(answerAlert().value(0), "已保存");
    EXPECT_NE(top(), entry);

    // An exam deleted elsewhere cannot be opened and the screen closes.
    const ScoreExam gone = addExam("月考", Subject::math(), "2024-03-01");
    store().deleteExam(gone.localId);
    entry = open(gone);
    EXPECT_EQ(answerAlert(), QStringList({"无法打开", "学生不存在"}));
    EXPECT_NE(top(), entry);

    // After a class switch the save writes into neither class.
    const QString student = addStudent("张三", "01");
    const ScoreExam exam = addExam("周测", Subject::math(), "2024-03-08");
    entry = open(exam);
    type(entry, "张三", "88");
    ClassStore::shared().switchTo(addClass("二班"));
    press(entry, "entrySaveButton");
    EXPECT_EQ(answerAlert(), QStringList({"无法保存", "学生不存在"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_scores"), 0);
    (void)student;
}

TEST_F(GradeEntryScreenTest, TheKeysStartInTheFirstEmptyScoreOfAnExam)
{
    const QStringList ids = addStudents(3);
    // Opened from an exam with stored scores: the first student still without one
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05");
    setScores(exam, {{ids[0], 80}, {ids[2], 70}});
    GradeEntryViewController* entry = open(exam);
    ASSERT_TRUE(
        UiTest::waitUntil([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
    QTest::keyClicks(QApplication::focusWidget(), "66");
    EXPECT_EQ(column(entry, &ShownRow::score), QStringList({"80", "66", "70"}));
    nav->pop();
    QApplication::processEvents();

    // Opened by the exam form's 创建并开始录入, clicked or pressed with Enter
    // in the title: digits typed at once go to the first student
    push(new GradeExamListViewController);
    foreignEditorWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(catchForeignEditors);
    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "click");
        pressBar("gradeExamAddButton");
        auto* form = qobject_cast<GradeExamFormViewController*>(top());
        ASSERT_NE(form, nullptr);
        auto* title = form->findChild<QLineEdit*>("examTitleText");
        QTest::mouseClick(title, Qt::LeftButton);
        typeText(title, "周测");
        if (byEnter) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            QTest::mouseClick(form->findChild<QAbstractButton*>("examSaveButton"), Qt::LeftButton);
        }
        QApplication::processEvents();
        auto* created = qobject_cast<GradeEntryViewController*>(top());
        ASSERT_NE(created, nullptr);
        QTest::keyClicks(QApplication::focusWidget(), "58");
        EXPECT_EQ(column(created, &ShownRow::score), QStringList({"58", "", ""}));
        nav->pop();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(foreignEditorWarnings, QStringList());
}

TEST_F(GradeEntryScreenTest, EnterNeverLeavesTheScreenAndEscapeAsksFirst)
{
    const QStringList ids = addStudents(3);
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05");
    GradeEntryViewController* entry = open(exam);
    ASSERT_TRUE(
        UiTest::waitUntil([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
    QLineEdit* first = fieldOf(entry, "学生1");
    ASSERT_EQ(QApplication::focusWidget(), first);
    QTest::keyClicks(first, "90");
    QTest::keyClick(first, Qt::Key_Return);

    // Enter after the last student goes back to the score still missing
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "70");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fieldOf(entry, "学生2"));

    // Enter on the save button, on the list or on the screen moves into the
    // first empty score, and with none it does nothing
    auto* save = entry->findChild<QAbstractButton*>("entrySaveButton");
    const struct {
        QWidget* focused;
        const char* empty;
    } cases[] = {{save, "学生2"}, {table(entry), "学生2"}, {entry, "学生2"}, {save, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focused->objectName().toStdString() + " " + c.empty);
        if (QString(c.empty).isEmpty()) {
            type(entry, "学生2", "60");
        }
        c.focused->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.focused, Qt::Key_Return);
        EXPECT_EQ(top(), entry);
        if (!QString(c.empty).isEmpty()) {
            EXPECT_EQ(QApplication::focusWidget(), fieldOf(entry, c.empty));
        } else {
            EXPECT_EQ(QApplication::focusWidget(), c.focused);
        }
        EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    }
    EXPECT_TRUE(storedScores(exam.localId).isEmpty());

    // Escape from a score field leaves only after asking
    QTest::keyClick(fieldOf(entry, "学生3"), Qt::Key_Escape);
    EXPECT_EQ(answerAlert("取消").value(0), "尚未保存");
    EXPECT_EQ(top(), entry);
    QTest::keyClick(fieldOf(entry, "学生3"), Qt::Key_Escape);
    EXPECT_EQ(answerAlert("保存").value(0), "尚未保存");
    EXPECT_NE(top(), entry);
    EXPECT_EQ(storedScores(exam.localId), (QHash<QString, double>{{ids[0], 90}, {ids[1], 60}, {ids[2], 70}}));
}

TEST_F(GradeEntryScreenTest, FortyScoresTypedWithEnterLeaveNoEditorBehind)
{
    const QStringList ids = addStudents(40);
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05");
    foreignEditorWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(catchForeignEditors);
    GradeEntryViewController* entry = open(exam);
    ASSERT_TRUE(
        UiTest::waitUntil([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
    for (int i = 0; i < 40; ++i) {
        QWidget* field = QApplication::focusWidget();
        ASSERT_NE(qobject_cast<QLineEdit*>(field), nullptr) << i;
        QTest::keyClicks(field, QString::number(60 + i));
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    qInstallMessageHandler(previous);
    EXPECT_EQ(foreignEditorWarnings, QStringList());
    EXPECT_EQ(answerAlert().value(0), "已保存");
    EXPECT_EQ(storedScores(exam.localId).value(ids.last()), 99);
    EXPECT_EQ(storedScores(exam.localId).size(), 40);
    (void)entry;
}

// A refused Ctrl+S closes its alert with the keys where she typed: the score
// she had selected is still selected, and her next digits replace it.
TEST_F(GradeEntryScreenTest, ARefusedSaveGivesTheKeysBackToTheFieldWithItsSelection)
{
    addStudents(3);
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05");
    GradeEntryViewController* entry = open(exam);
    ASSERT_TRUE(
        UiTest::waitUntil([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
    QLineEdit* field = fieldOf(entry, "学生1");
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(field, "102");
    for (const auto& [how, answer] : ScreenTest::noticeAnswers()) {
        SCOPED_TRACE(how);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(UiTest::waitForMessageBox()->informativeText(), "「学生1」的分数需在 0~100 之间");
        answer();
        // The window manager makes the window active again.
        nav->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->selectedText(), "102");
    }
    QTest::keyClicks(QApplication::focusWidget(), "87");
    EXPECT_EQ(column(entry, &ShownRow::score), QStringList({"87", "", ""}));
}

// Another window taken up in between, or the rows re-sorted from 更多, leave
// the keys in the field she was typing, with what she had selected.
TEST_F(GradeEntryScreenTest, TheTypedFieldKeepsTheKeysAndItsSelectionThroughAWindowSwitchAndAReSort)
{
    addStudents(4);
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05");
    GradeEntryViewController* entry = open(exam);
    type(entry, "学生1", "60");
    type(entry, "学生2", "70");
    QLineEdit* field = fieldOf(entry, "学生3");
    field->setFocus();
    QTest::keyClicks(field, "95");
    field->selectAll();

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    nav->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->selectedText(), "95");

    chooseSort("本场分数（高→低，显示名次）");
    nav->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
    EXPECT_EQ(column(entry, &ShownRow::name).first(), "学生3");
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(fieldOf(entry, "学生3"), field);
    EXPECT_EQ(field->selectedText(), "95");
    QTest::keyClicks(QApplication::focusWidget(), "88");
    EXPECT_EQ(column(entry, &ShownRow::score), QStringList({"88", "70", "60", ""}));
}
