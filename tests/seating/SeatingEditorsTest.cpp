/*
 * Drives the seating editors through their own widgets: layout presets and typed sizes, saved
 * plans, and pairs of students to keep apart. A test opens the seating screen, presses a toolbar
 * button and takes the pushed controller from the top of the navigation. It then clicks, types or
 * sends keys, and checks both which controller is on top and what SeatingStore now holds. The
 * working chart, the plans and the pairs live in that shared store, so a test can change them
 * behind the screens. Prompts and alerts are answered in the order they come up.
 */
#include "SeatingScreenTestSupport.h"
#include "seating/SeatingAvoidPickViewController.h"
#include "seating/SeatingAvoidViewController.h"
#include "seating/SeatingHistoryViewController.h"
#include "seating/SeatingLayoutViewController.h"
#include "seating/SeatingPresetCard.h"
#include "storage/StudentDateFormat.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The text prompt on screen: its field, answered with `button` after `text` is typed.
void answerPrompt(const QString& button, const std::optional<QString>& text = std::nullopt,
                  QString* shownText = nullptr)
{
    // Stays null until a visible dialog of that name turns up. The visibility test passes over a
    // prompt that was closed but not yet destroyed.
    QDialog* prompt = nullptr;
    UiTest::waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->objectName() == "textPromptAlert") {
                prompt = qobject_cast<QDialog*>(widget);
            }
        }
        return prompt != nullptr;
    });
    // A fatal assertion returns from this helper only, so the calling test runs on; here it keeps
    // the lines below from using a null prompt.
    ASSERT_NE(prompt, nullptr);
    auto* field = prompt->findChild<QLineEdit*>("textPromptField");
    // Read before anything is typed, so the caller gets the prefilled or refused name and not its
    // own input.
    if (shownText) {
        *shownText = field->text();
    }
    // Without a value the field keeps its text. An empty string is still a value and would clear
    // it.
    if (text) {
        field->setText(*text);
    }
    // Returns right after the click, because the click may close the prompt that owns these
    // buttons.
    for (QPushButton* candidate : prompt->findChildren<QPushButton*>()) {
        if (candidate->text() == button) {
            QTest::mouseClick(candidate, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << button.toStdString();
}

} // namespace

class SeatingEditorsTest : public SeatingScreenTest {
protected:
    // The cast gives null when another kind of controller is on top, so a caller can assert on the
    // result before using it.
    SeatingLayoutViewController* openLayout()
    {
        press("seatingLayoutButton");
        return qobject_cast<SeatingLayoutViewController*>(top());
    }
};

TEST_F(SeatingEditorsTest, PresetCardsApplyAtOnce)
{
    openScreen();
    SeatingLayoutViewController* editor = openLayout();
    ASSERT_NE(editor, nullptr);
    const QList<SeatingPresetCard*> cards = editor->findChildren<SeatingPresetCard*>();
    ASSERT_EQ(cards.size(), 11);
    // The two lists run in parallel: rowTops holds each distinct top edge, perRow the number of
    // cards found at it.
    QList<int> perRow;
    QList<int> rowTops;
    for (SeatingPresetCard* card : cards) {
        // Measured in the editor's coordinates, so that cards in different parent widgets can
        // still be compared.
        const int top = card->mapTo(editor, QPoint()).y();
        const qsizetype index = rowTops.indexOf(top);
        if (index < 0) {
            rowTops.append(top);
            perRow.append(1);
        } else {
            ++perRow[index];
        }
    }
    EXPECT_EQ(perRow, QList<int>({3, 3, 3, 2}));

    // The click alone stores the chart and leaves the editor; no apply button is pressed.
    QTest::mouseClick(editor->findChild<SeatingPresetCard*>("layoutPreset_7"), Qt::LeftButton);
    EXPECT_EQ(top(), screen);
    const SeatingChart chart = SeatingStore::shared().current();
    EXPECT_EQ(chart.title, "3-2-3 过道");
    // An aisle is the zero-based column it follows: after columns 2 and 4, eight columns fall into
    // groups of 3, 2 and 3.
    EXPECT_EQ(std::make_tuple(chart.rows, chart.cols, chart.aisles), std::make_tuple(qint64(6), qint64(8), QList<qint64>({2, 4})));
    EXPECT_EQ(screen->title(), "座位表  0/48");
}

TEST_F(SeatingEditorsTest, CustomLayoutReadsTypedNumbers)
{
    openScreen();
    SeatingLayoutViewController* editor = openLayout();
    // The unit makes this no plain number, so the editor refuses it with the range message and
    // stays open. The padded 7 further down is accepted.
    editor->rowsField()->textField()->setText("7排");
    QTest::mouseClick(editor->findChild<QPushButton*>("layoutApplyButton"), Qt::LeftButton);
    EXPECT_EQ(answerAlert(), QStringList({"无法应用布局", "排数请在 2–20 之间"}));
    EXPECT_EQ(top(), editor);

    editor->rowsField()->textField()->setText(" 7 ");
    editor->aisleField()->applySelection(QStringLiteral("中间一道"));
    QTest::mouseClick(editor->findChild<QPushButton*>("layoutApplyButton"), Qt::LeftButton);
    EXPECT_EQ(top(), screen);
    SeatingChart chart = SeatingStore::shared().current();
    EXPECT_EQ(chart.title, "自定义 7×8");
    EXPECT_EQ(chart.rows, 7);
    // One middle aisle in eight columns follows column 3, leaving four columns on either side.
    EXPECT_EQ(chart.aisles, QList<qint64>({3}));

    // A chart with students opens the editor at its own size and aisles.
    const QString student = addStudent("张三", "1");
    chart.rows = 6;
    chart.aisles = {1, 3, 5};
    // The seats of the seven-row chart are dropped first, so that ensureSeats builds the list anew
    // for six rows before seats[0] is filled.
    chart.seats.clear();
    chart.ensureSeats();
    chart.seats[0].studentLocalId = student;
    SeatingStore::shared().save(chart);
    editor = openLayout();
    EXPECT_EQ(editor->rowsField()->textField()->text(), "6");
    EXPECT_EQ(editor->colsField()->textField()->text(), "8");
    // Aisles after columns 1, 3 and 5 cut eight columns into four pairs, which the editor
    // recognises as its evenly spread choice of three.
    EXPECT_EQ(editor->aisleField()->selectedValue(), "三道（均分）");
}

TEST_F(SeatingEditorsTest, HistorySavesRestoresAndDeletesPlans)
{
    // The prefilled plan name and the date in the list row both come from the clock, so it has to
    // stand still.
    Clock::setFixed(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
    const QStringList ids = addStudents(2);
    storeWorking({ids[0] + " " + ids[1] + " . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .",
                  ". . . . . . . .", ". . . . . . . ."});
    openScreen();
    press("seatingHistoryButton");
    auto* history = qobject_cast<SeatingHistoryViewController*>(top());
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->emptyLabel()->isVisible());

    press("seatingHistorySaveButton");
    // Spaces alone count as no name.
    answerPrompt("保存", QStringLiteral("  "));
    EXPECT_EQ(answerAlert(), QStringList({"无法保存", "请填写方案名称"}));
    // The refused name stays in its prompt until 取消.
    QString refused;
    answerPrompt("取消", std::nullopt, &refused);
    EXPECT_EQ(refused, "  ");
    press("seatingHistorySaveButton");
    QString prefilled;
    answerPrompt("保存", std::nullopt, &prefilled);
    EXPECT_EQ(prefilled, "2025年3月1日 星期六 方案");
    EXPECT_EQ(answerAlert(), QStringList({"已保存", "可随时从列表恢复这套座位。"}));
    ASSERT_EQ(history->list()->rows().size(), 1);
    EXPECT_EQ(history->list()->rows().first().detail, "6×8  ·  已坐 2 人  ·  2025年3月1日 星期六");
    EXPECT_FALSE(history->emptyLabel()->isVisible());

    // The working chart becomes an empty 2×2 one, so its row count tells what happened: still 2
    // after cancelling, 6 once the plan is restored.
    storeWorking({". .", ". ."});
    clickListRow(history->list(), 0);
    const QStringList asked = answerAlert("取消");
    EXPECT_EQ(asked.value(0), "恢复这套方案？");
    EXPECT_EQ(asked.value(1), "当前座位会被替换为「2025年3月1日 星期六 方案」。建议先把现在的排座保存一份。");
    EXPECT_EQ(SeatingStore::shared().current().rows, 2);
    clickListRow(history->list(), 0);
    // Restoring a plan is no deletion: its button is the preferred one, not red
    QMessageBox* restore = UiTest::waitForMessageBox();
    ASSERT_NE(restore, nullptr);
    for (QAbstractButton* button : restore->buttons()) {
        if (button->text() == "恢复") {
            EXPECT_EQ(button->property("alertRole").toString(), "default");
        }
    }
    answerAlert("恢复");
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(screen->chart().rows, 6);
    EXPECT_EQ(seat(0, 1)->text(), "学生2");

    press("seatingHistoryButton");
    // Restoring left the history screen, so the controller is fetched again; the earlier pointer
    // belongs to the screen that was left.
    history = qobject_cast<SeatingHistoryViewController*>(top());
    // The Delete key acts on the current row, so one is set first. The plan goes at once, with no
    // question to answer.
    history->list()->setCurrentRow(0);
    QTest::keyClick(history->list(), Qt::Key_Delete);
    EXPECT_TRUE(history->list()->rows().isEmpty());
    EXPECT_TRUE(history->emptyLabel()->isVisible());
}

TEST_F(SeatingEditorsTest, AvoidPairsArePickedInTwoSteps)
{
    const QString only = addStudent("张三", "1");
    openScreen();
    press("seatingAvoidButton");
    auto* avoid = qobject_cast<SeatingAvoidViewController*>(top());
    ASSERT_NE(avoid, nullptr);
    EXPECT_EQ(avoid->title(), "同学避免相邻");
    press("seatingAvoidAddButton");
    EXPECT_EQ(answerAlert(), QStringList({"无法添加", "请先在学生管理中录入至少两名学生"}));
    EXPECT_EQ(top(), avoid);

    // These students arrive while the avoid screen is open; the add button has to count the class
    // again at the press to let the picker through.
    const QString second = addStudent("李四", "2");
    addStudent("王五", "3");
    press("seatingAvoidAddButton");
    auto* picker = qobject_cast<SeatingAvoidPickViewController*>(top());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), "选择第一位同学");
    clickListRow(picker->list(), 1);
    EXPECT_EQ(picker->title(), "再选第二位同学");
    EXPECT_TRUE(picker->list()->rows().at(1).checked);
    // Clicking the picked student again makes no pair of one. The first pick still stands, as the
    // click on row 0 completes the pair.
    clickListRow(picker->list(), 1);
    EXPECT_EQ(top(), picker);
    clickListRow(picker->list(), 0);
    EXPECT_EQ(top(), avoid);
    const QString added = listTitles(avoid->list()).value(0);
    // A pair has no direction, so either order of the names will do.
    EXPECT_TRUE(added == "张三  ×  李四" || added == "李四  ×  张三") << added.toStdString();
    const QList<SeatingAvoidPair> pairs = SeatingStore::shared().listAvoid();
    ASSERT_EQ(pairs.size(), 1);
    EXPECT_EQ(QSet<QString>({pairs.first().studentA, pairs.first().studentB}), QSet<QString>({only, second}));

    // The pair outlives its student: after reload the missing name shows as 未知, and the row can
    // still be deleted.
    StudentStore::shared().deleteStudent(second);
    avoid->reload();
    const QString title = listTitles(avoid->list()).value(0);
    EXPECT_TRUE(title == "张三  ×  未知" || title == "未知  ×  张三") << title.toStdString();
    avoid->list()->setCurrentRow(0);
    QTest::keyClick(avoid->list(), Qt::Key_Delete);
    EXPECT_TRUE(SeatingStore::shared().listAvoid().isEmpty());
    EXPECT_TRUE(avoid->emptyLabel()->isVisible());
}

// The first pick leaves her where she was: the arrows go on from the student
// she clicked, and the second pick is the student she counted to.
TEST_F(SeatingEditorsTest, TheSecondPickGoesOnFromTheFirst)
{
    const QStringList ids = addStudents(20);
    openScreen();
    press("seatingAvoidButton");
    auto* avoid = qobject_cast<SeatingAvoidViewController*>(top());
    ASSERT_NE(avoid, nullptr);
    press("seatingAvoidAddButton");
    auto* picker = qobject_cast<SeatingAvoidPickViewController*>(top());
    ASSERT_NE(picker, nullptr);
    // The keys below are meant for an active window; the test stops here if activation does not
    // come in time.
    nav()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav()));

    clickListRow(picker->list(), 3);
    ASSERT_EQ(picker->title(), "再选第二位同学");
    // The mark alone is not enough: the arrows start from the current row, so the first pick must
    // not reset it.
    EXPECT_EQ(picker->list()->currentRow(), 3);
    EXPECT_TRUE(picker->list()->item(3)->isSelected());
    // Thirteen steps down from row 3 end at row 16, the second student expected below.
    for (int down = 0; down < 13; ++down) {
        QTest::keyClick(picker->list(), Qt::Key_Down);
    }
    QTest::keyClick(picker->list(), Qt::Key_Return);

    EXPECT_EQ(top(), avoid);
    const QList<SeatingAvoidPair> pairs = SeatingStore::shared().listAvoid();
    ASSERT_EQ(pairs.size(), 1);
    EXPECT_EQ(QSet<QString>({pairs.first().studentA, pairs.first().studentB}), QSet<QString>({ids.at(3), ids.at(16)}));
}
