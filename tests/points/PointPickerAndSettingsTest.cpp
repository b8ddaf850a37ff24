/*
 * Drives the pet picker and the points settings screen through clicks, keys and dialogs, then
 * compares what the screen shows with what the store holds. Static helpers look rows up by object
 * name and visibility, and the inherited fixture opens screens and answers alerts and prompts. A
 * row is looked up again after a change, because the screen may have made its rows anew. Steps
 * that open a dialog must be followed by the answer to it before the next step, or the dialog
 * stays in the way.
 */
#include "PointScreenFixture.h"
#include "points/PointPetChoiceCard.h"
#include "points/PointPetPickerViewController.h"
#include "points/PointSettingsRow.h"
#include "points/PointSettingsViewController.h"
#include "points/PointPetIconView.h"
#include "ui_kit/FocusKeeper.h"
#include "ui_kit/ToggleSwitch.h"

class PointPickerAndSettingsTest : public PointScreenFixture {
protected:
    // Visibility is judged relative to the settings widget, so rows that the screen itself hides
    // are skipped whatever the state of the window around it.
    static QStringList rowTitles(QWidget* settings, const QString& section)
    {
        QStringList titles;
        for (QWidget* card : settings->findChildren<QWidget*>(section)) {
            for (PointSettingsRow* row : card->findChildren<PointSettingsRow*>()) {
                if (row->isVisibleTo(settings)) {
                    titles << row->titleText();
                }
            }
        }
        return titles;
    }

    // The index counts the visible rows only. Past the end, value() yields a null pointer, so
    // callers that aren't sure of the row must check it.
    static PointSettingsRow* row(QWidget* settings, const QString& objectName, int index = 0)
    {
        QList<PointSettingsRow*> shown;
        for (PointSettingsRow* row : settings->findChildren<PointSettingsRow*>(objectName)) {
            if (row->isVisibleTo(settings)) {
                shown << row;
            }
        }
        return shown.value(index);
    }

    // The ASSERT leaves just this helper; the calling test goes on and fails at its next check.
    // Events are processed so that the effects of the flip are in place on return.
    static void flip(QWidget* settings, const QString& switchName)
    {
        auto* toggle = settings->findChild<ToggleSwitch*>(switchName);
        ASSERT_NE(toggle, nullptr) << switchName.toStdString();
        QTest::mouseClick(toggle, Qt::LeftButton);
        QApplication::processEvents();
    }

    PointSettingsViewController* openSettings() { return open(new PointSettingsViewController); }
};

TEST_F(PointPickerAndSettingsTest, ThePickerMarksTheSpeciesAndReportsThePick)
{
    QStringList picked;
    int resets = 0;
    // The arguments are the species to mark, the hint text and whether a reset button is offered.
    // The callbacks are set before the picker is opened and clicked.
    auto* picker = new PointPetPickerViewController(PointPetSpecies::Fox, QString(), true);
    picker->onPick = [&](const PointPetSpecies& species) { picked << species.rawValue(); };
    picker->onResetToDefault = [&] { ++resets; };
    open(picker);
    EXPECT_EQ(picker->title(), "选择宠物");
    // An empty hint makes no label at all; further down, a hint of two spaces does get one, so the
    // text isn't trimmed.
    EXPECT_EQ(picker->findChild<QLabel*>("pointPetPickerHint"), nullptr);
    QStringList headers;
    for (QLabel* header : picker->findChildren<QLabel*>("pointPetSectionHeader")) {
        headers << header->text();
    }
    EXPECT_EQ(headers, QStringList({"狗狗", "猫猫", "其他"}));
    ASSERT_EQ(picker->cards().size(), 36);
    // The cards follow the catalogue: dogs 0 to 13, cats 14 to 25, others from 26. Bichon is thus
    // the last dog, Dragon the first of the others, and Fox comes next at 27.
    EXPECT_EQ(picker->cards().at(13)->species(), PointPetSpecies::Bichon);
    EXPECT_EQ(picker->cards().at(26)->species(), PointPetSpecies::Dragon);
    PointPetChoiceCard* fox = picker->cards().at(27);
    EXPECT_TRUE(fox->isMarked());
    // One pixel below the middle of the top edge lies on the card's border, which takes the
    // species' accent when marked.
    EXPECT_EQ(fox->grab().toImage().pixelColor(fox->width() / 2, 1), PointPetSpecies(PointPetSpecies::Fox).accent());
    EXPECT_EQ(std::count_if(picker->cards().cbegin(), picker->cards().cend(),
                            [](PointPetChoiceCard* card) { return card->isMarked(); }),
              1);
    // Fox is marked already, yet a click on it is still reported as a pick.
    QTest::mouseClick(fox, Qt::LeftButton);
    EXPECT_EQ(picked, QStringList({"fox"}));
    // The keys pick a card as the click does
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // Focus is given again for each key, since key events are meant for the card that holds
        // it. The picker stays usable after a pick, so the same card can report three times.
        picker->cards().at(13)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(picker->cards().at(13), key);
    }
    EXPECT_EQ(picked, QStringList({"fox", "bichon", "bichon", "bichon"}));
    pressBar("pointPetPickerReset");
    EXPECT_EQ(resets, 1);

    EXPECT_EQ(PointPetPickerViewController::cardSize(280), QSizeF(80, 57.6));
    auto* spaced = open(new PointPetPickerViewController(PointPetSpecies::Dragon, "  ", false));
    EXPECT_EQ(spaced->findChild<QLabel*>("pointPetPickerHint")->text(), "  ");
    EXPECT_EQ(nav->navigationBar()->findChild<QAbstractButton*>("pointPetPickerReset"), nullptr);
    // The picker's width minus the width of its card area is what the margins take. Adding that to
    // 280 makes the card area 280 wide, the same width as in the cardSize check above.
    spaced->resize(280 + spaced->width() - spaced->findChild<QWidget*>("pointPetPickerCards")->width(), 600);
    QApplication::processEvents();
    // The computed height of 57.6 becomes 58 whole pixels, and the third card sits one such height
    // plus a 10 px gap below the first.
    EXPECT_EQ(spaced->cards().first()->size(), QSize(80, 58));
    EXPECT_EQ(spaced->cards().at(2)->y(), spaced->cards().first()->y() + 58 + 10);
}

TEST_F(PointPickerAndSettingsTest, DisplaySwitchesAndTheDefaultPet)
{
    PointSettingsViewController* settings = openSettings();
    EXPECT_EQ(settings->title(), "积分设置");
    EXPECT_EQ(rowTitles(settings, "pointDisplaySection"),
              QStringList({"显示积分榜", "显示段位", "显示宠物", "扣分不低于 0"}));
    // Showing pets brings in the row for the default pet, between the pet switch and the floor
    // switch.
    flip(settings, "pointShowPetSwitch");
    EXPECT_TRUE(points().settings().showPet);
    EXPECT_EQ(rowTitles(settings, "pointDisplaySection"),
              QStringList({"显示积分榜", "显示段位", "显示宠物", "未设置时的默认宠物", "扣分不低于 0"}));
    PointSettingsRow* species = row(settings, "pointDefaultPet");
    EXPECT_EQ(species->detailText(), "小龙 · 每人仍可单独改");
    EXPECT_EQ(species->findChild<PointPetIconView*>()->accessibleName(), "小龙");

    QTest::mouseClick(species, Qt::LeftButton);
    // The picker comes up as a modal sheet of its own, so it is awaited and then found through the
    // application and not among the children of the settings screen.
    ASSERT_TRUE(UiTest::waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    QWidget* sheet = QApplication::activeModalWidget();
    // The default pet has nothing to fall back to, so its picker offers no reset.
    EXPECT_EQ(sheet->findChild<QAbstractButton*>("pointPetPickerReset"), nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>("pointPetPickerHint")->text(), "未单独设置宠物的学生，会使用这个默认。");
    for (PointPetChoiceCard* card : sheet->findChildren<PointPetChoiceCard*>()) {
        if (card->species() == PointPetSpecies::Owl) {
            QTest::mouseClick(card, Qt::LeftButton);
        }
    }
    QApplication::processEvents();
    EXPECT_EQ(points().settings().petSpecies, PointPetSpecies::Owl);
    EXPECT_EQ(row(settings, "pointDefaultPet")->detailText(), "猫头鹰 · 每人仍可单独改");

    // A refused save is told, and the switch shows what is stored.
    db().execute("CREATE TEMP TRIGGER fail_settings BEFORE UPDATE ON point_settings "
                 "BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
    flip(settings, "pointFloorZeroSwitch");
    EXPECT_EQ(answerAlert(), QStringList({"无法保存", "磁盘已满"}));
    // The click had turned the switch off; since the store still says on, it has to be checked
    // again once the alert is answered.
    EXPECT_TRUE(settings->findChild<ToggleSwitch*>("pointFloorZeroSwitch")->isChecked());
    EXPECT_TRUE(points().settings().floorZero);
}

TEST_F(PointPickerAndSettingsTest, EditingRules)
{
    PointSettingsViewController* settings = openSettings();
    PointSettingsRow* first = row(settings, "pointRuleRow");
    EXPECT_EQ(first->titleText(), "课堂发言  +2");
    EXPECT_EQ(first->detailText(), "内置");

    // Leading zeros, a plus sign and outer spaces are accepted, a full-width digit is not. The
    // largest qint64 is a valid integer but fails the range of one million either way. "-0" parses
    // as 0 and, like the blank name, gets past the number checks, so its alert has the title of a
    // refused save.
    const struct {
        const char* name;
        const char* value;
        QStringList alert;
        const char* saved;
    } cases[] = {
        {"扫地", "007", {}, "扫地  +7"},
        {"领读", "+3", {}, "领读  +3"},
        {"讲话", " -2 ", {}, "讲话  -2"},
        {"x", "2.5", {"分值无效", "请输入整数。"}, nullptr},
        {"x", "２", {"分值无效", "请输入整数。"}, nullptr},
        {"x", "-", {"分值无效", "请输入整数。"}, nullptr},
        {"x", "", {"分值无效", "请输入整数。"}, nullptr},
        {"x", "9223372036854775807", {"分值无效", "请输入 -1000000 到 1000000 之间的整数。"}, nullptr},
        {"x", "-1000001", {"分值无效", "请输入 -1000000 到 1000000 之间的整数。"}, nullptr},
        {"x", "-0", {"无法保存", "分值不能为 0"}, nullptr},
        {"   ", "2", {"无法保存", "请填写规则名称"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Starts at 7, the built-in rules, and grows by one with each accepted case; refused cases
        // leave it as it is.
        const qsizetype before = settings->rules().size();
        pressBar("pointRuleAddButton");
        answerPrompt(QString::fromUtf8(c.name), QString::fromUtf8(c.value));
        if (!c.alert.isEmpty()) {
            EXPECT_EQ(answerAlert(), c.alert);
            EXPECT_EQ(settings->rules().size(), before);
            // The refused prompt stays with what was typed until 取消.
            EXPECT_EQ(cancelPrompt(), QStringList({QString::fromUtf8(c.name), QString::fromUtf8(c.value)}));
            continue;
        }
        ASSERT_EQ(settings->rules().size(), before + 1);
        // The built-ins hold the orders 0 to 6, so the first added rule gets 7. The old count
        // equals the new order as long as nothing has been deleted before.
        EXPECT_EQ(settings->rules().last().sortOrder, before);
        EXPECT_EQ(row(settings, "pointRuleRow", int(before))->titleText(), QString::fromUtf8(c.saved));
        EXPECT_EQ(row(settings, "pointRuleRow", int(before))->detailText(), "自定义");
    }

    // Editing a built-in keeps it built-in.
    QTest::mouseClick(row(settings, "pointRuleRow"), Qt::LeftButton);
    QDialog* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(promptLabel(prompt, "textPromptTitle"), "修改规则");
    // The field holds the bare number, without the plus sign that the row shows.
    EXPECT_EQ(prompt->findChild<QLineEdit*>("textPromptSecondField")->text(), "2");
    answerPrompt("积极发言", "5");
    EXPECT_EQ(row(settings, "pointRuleRow")->titleText(), "积极发言  +5");
    EXPECT_EQ(row(settings, "pointRuleRow")->detailText(), "内置");

    // The Delete key asks first, naming the rule; 取消 keeps it.
    const qsizetype count = settings->rules().size();
    // Three accepted cases make ten rules, so the last row is 讲话.
    PointSettingsRow* kept = row(settings, "pointRuleRow", int(count) - 1);
    kept->setFocus();
    QTest::keyClick(kept, Qt::Key_Backspace);
    EXPECT_EQ(answerAlert("取消"), QStringList({"删除「讲话」？", "已经记下的积分仍会保留。"}));
    EXPECT_EQ(settings->rules().size(), count);

    // Deleting every rule brings the seven back.
    for (qsizetype i = 0; i < count; ++i) {
        PointSettingsRow* last = row(settings, "pointRuleRow", int(settings->rules().size()) - 1);
        ASSERT_NE(last, nullptr);
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Delete);
        answerAlert("删除");
    }
    EXPECT_TRUE(std::all_of(settings->rules().cbegin(), settings->rules().cend(),
                            [](const PointRule& rule) { return rule.isBuiltin; }));
    EXPECT_EQ(settings->rules().size(), 7);
}

// A rule deleted from the keys leaves them on the rule that takes its place,
// where the window would hand them to its next stop once the rows are made
// again (the sidebar in the main window).
TEST_F(PointPickerAndSettingsTest, TheKeysStayOnTheRuleThatTakesTheDeletedOnesPlace)
{
    FocusKeeper::keepInScreens();
    PointSettingsViewController* settings = openSettings();
    PointSettingsRow* second = row(settings, "pointRuleRow", 1);
    // The title is remembered and not the row, since the row widget may not outlive the deletion.
    const QString next = row(settings, "pointRuleRow", 2)->titleText();
    second->setFocus(Qt::TabFocusReason);

    QTest::keyClick(second, Qt::Key_Delete);
    answerAlert("删除");
    // The alert took the activation from the window, and Qt reports no focus widget while none of
    // the application's windows is active.
    nav->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));

    auto* keys = qobject_cast<PointSettingsRow*>(QApplication::focusWidget());
    // Null both when nothing has the focus and when it went to some other kind of widget.
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->titleText(), next);
}

TEST_F(PointPickerAndSettingsTest, ResettingTheSemesterKeepsRulesSwitchesAndPets)
{
    const QString id = addStudent("张三", "1");
    giveStudentPoints(id, 90);
    points().setPetSpecies(PointPetSpecies::Owl, id);
    setShowPet(true);
    PointSettingsViewController* settings = openSettings();
    const qsizetype rules = settings->rules().size();
    QTest::mouseClick(row(settings, "pointResetSemester"), Qt::LeftButton);
    // Two alerts follow each other: the question, answered with 清空, then the notice that it is
    // done. Each has to be answered before the next step.
    QStringList confirm = answerAlert("清空");
    EXPECT_EQ(confirm, QStringList({"重置本学期积分？", "将清空本班所有积分流水，不可恢复。宠物也会回到幼崽。"}));
    EXPECT_EQ(answerAlert(), QStringList({"已重置", "本班积分已清零，段位与宠物回到起点。"}));
    // The store is asked directly here, so these checks don't depend on the screen having
    // refreshed. The pet's species survives while the points that set its stage are gone.
    EXPECT_EQ(points().points(id), 0);
    EXPECT_EQ(points().resolvePet(id).species, PointPetSpecies::Owl);
    EXPECT_TRUE(points().settings().showPet);
    EXPECT_EQ(points().listRules().size(), rules);

    QTest::mouseClick(row(settings, "pointRestoreRules"), Qt::LeftButton);
    EXPECT_EQ(answerAlert("恢复"), QStringList({"恢复内置规则？", "会重新加入发言、作业、纪律等内置项；已有自定义规则会保留。"}));
    // The seven built-ins were still present, so restoring them must replace them and not add a
    // second set.
    EXPECT_EQ(settings->rules().size(), 7);
    EXPECT_EQ(settings->rules().first().title, "课堂发言");
}
