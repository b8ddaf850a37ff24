/*
 * Drives the screen that chooses a sheet's columns by clicking its rows, bar buttons, prompts and
 * alerts, then reads back both the widgets and SheetColumnStore. The fixture installs an in-memory
 * column list behind CustomColumnSource, so adding, renaming and deleting run from the screen
 * through the installed callbacks into that list. Ticks are kept apart from it, in
 * SheetColumnStore, and the fake updates them when it adds or removes a column. A test prepares
 * its columns first, then calls open(), and only after that uses the lookup helpers, which need a
 * screen.
 */
#include "KivoraTest.h"
#include "UiTestHelpers.h"
#include "platform/KivoraError.h"
#include "platform/UserDefaults.h"
#include "storage/CustomColumnSource.h"
#include "storage/SheetColumnStore.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SheetColumnCell.h"
#include "ui_kit/SheetColumnSettingsViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <memory>

namespace {

// The class's own columns as the student store keeps them, with its title rules.
struct FakeCustomColumns {
    QList<CustomColumnSource::Column> columns;
    // Only goes up, so an id is not handed out again after its column is removed: with c1 and c2
    // made and c2 removed, the next column is c3.
    int created = 0;

    static int characters(const QString& text)
    {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        int count = 0;
        // Each step passes one grapheme and -1 marks the end, so a letter followed by a combining
        // accent counts once although it takes two QChars.
        while (finder.toNextBoundary() != -1) {
            ++count;
        }
        return count;
    }

    // Checks the title before touching the list, so a refused title changes nothing. A known id
    // renames that column in place; no id, or one that is not in the list, adds a column.
    CustomColumnSource::Column save(const std::optional<QString>& localId, const QString& raw)
    {
        const QString title = raw.trimmed();
        if (title.isEmpty()) {
            throw KivoraError("请填写列名称");
        }
        if (characters(title) > 16) {
            throw KivoraError("名称请控制在 16 个字以内");
        }
        for (auto& column : columns) {
            if (localId && column.localId == *localId) {
                column.title = title;
                return column;
            }
        }
        columns.append({QStringLiteral("c%1").arg(++created), title});
        // A new column starts ticked. A rename has returned by now and leaves the tick as it was.
        SheetColumnStore::setCustom(columns.last().localId, true);
        return columns.last();
    }

    void remove(const QString& localId)
    {
        columns.removeIf([&](const auto& c) { return c.localId == localId; });
        // The tick is not part of the list, so without this call the removed id would still count
        // as switched on.
        SheetColumnStore::setCustom(localId, false);
    }
};

class SheetColumnSettingsTest : public KivoraTest {
protected:
    void SetUp() override
    {
        KivoraTest::SetUp();
        // The callbacks capture this fixture, so they must not stay installed after it is
        // destroyed; TearDown uninstalls them.
        CustomColumnSource::install({
            .list = [this] { return store.columns; },
            .save = [this](const auto& id, const QString& title) { return store.save(id, title); },
            .remove = [this](const QString& id) { store.remove(id); },
        });
    }
    void TearDown() override
    {
        // A test may end with its prompt still open, as StoreRefusalsAreShown does. Such windows
        // are closed while the navigation window still exists, and the callbacks are uninstalled
        // only after that window is gone.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != navigation.get() && w->isVisible()) {
                w->close();
            }
        }
        navigation.reset();
        CustomColumnSource::uninstall();
        KivoraTest::TearDown();
    }

    SheetColumnSettingsViewController* open(SheetColumnKind kind)
    {
        screen = new SheetColumnSettingsViewController(kind);
        navigation = std::make_unique<NavigationController>(screen);
        navigation->resize(700, 900);
        navigation->show();
        // Later steps click widgets and compare their positions, so the window has to be on screen
        // first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(navigation.get()));
        return screen;
    }

    // Gives null when there is no such row, and the tests use that to see a row appear or go. They
    // look it up again after a change instead of keeping the pointer.
    SheetColumnCell* cell(const QString& name) const { return screen->findChild<SheetColumnCell*>(name); }
    QToolButton* barButton(const QString& name) const { return navigation->findChild<QToolButton*>(name); }

    QStringList texts(const QString& objectName) const
    {
        QStringList all;
        for (QLabel* label : screen->findChildren<QLabel*>(objectName)) {
            all.append(label->text());
        }
        return all;
    }

    // Lists the titles in the order findChildren() returns the rows, so a comparison checks the
    // order as well as the ticks.
    QStringList tickedTitles() const
    {
        QStringList ticked;
        for (SheetColumnCell* c : screen->findChildren<SheetColumnCell*>()) {
            if (c->isChecked()) {
                ticked.append(c->titleText());
            }
        }
        return ticked;
    }

    // Types `title` into the open title prompt and confirms.
    void answerPrompt(const QString& title)
    {
        QDialog* prompt = nullptr;
        // Checking the object name keeps another modal window, such as an alert, from being taken
        // for the prompt.
        ASSERT_TRUE(UiTest::waitUntil([&] {
            prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return prompt && prompt->objectName() == "textPromptAlert";
        }));
        auto* field = prompt->findChild<QLineEdit*>("textPromptField");
        EXPECT_EQ(field->placeholderText(), "例如：兴趣小组");
        // Typed text of any script, as an input method commits it.
        field->selectAll();
        // insert() replaces the selection, so a refused name still in the field is overwritten,
        // and an empty title clears it.
        field->insert(title);
        QTest::mouseClick(prompt->findChild<QPushButton*>("textPromptAcceptButton"), Qt::LeftButton);
    }

    void expectAlert(const QString& title, const QString& message)
    {
        QMessageBox* box = UiTest::waitForMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), title);
        EXPECT_EQ(box->informativeText(), message);
        UiTest::clickMessageBoxButton(box, "知道了");
        // Waits for the box to go, so that a following step does not find this one again.
        UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; });
    }

    FakeCustomColumns store;
    std::unique_ptr<NavigationController> navigation;
    // Null until open() runs; the lookup helpers use it without a check.
    SheetColumnSettingsViewController* screen = nullptr;
};

TEST_F(SheetColumnSettingsTest, GradeScreenHasOneSectionAndOnlyRestore)
{
    open(SheetColumnKind::Grade);
    EXPECT_EQ(screen->title(), "成绩表格列");
    EXPECT_EQ(texts("sectionHeader").size(), 1);
    EXPECT_EQ(screen->findChildren<SheetColumnCell*>().size(), 11);
    ASSERT_EQ(screen->rightBarButtonItems().size(), 1);
    EXPECT_EQ(screen->rightBarButtonItems()[0].text, "恢复默认");
    EXPECT_EQ(barButton("sheetColumnsAddButton"), nullptr);
    EXPECT_EQ(texts("sectionFooter"),
              QStringList{"当前：学号、姓名、分数、考试名称、科目、类型、日期、满分"});

    // Unticking a column stores it at once and the footer follows.
    QTest::mouseClick(cell("column:满分"), Qt::LeftButton);
    // The row is looked up anew after the click, then the store and the footer are checked against
    // the same change.
    EXPECT_FALSE(cell("column:满分")->isChecked());
    EXPECT_FALSE(SheetColumnStore::selectedIds(SheetColumnKind::Grade).contains("满分"));
    EXPECT_EQ(texts("sectionFooter"), QStringList{"当前：学号、姓名、分数、考试名称、科目、类型、日期"});
}

TEST_F(SheetColumnSettingsTest, RequiredColumnCannotBeUnticked)
{
    open(SheetColumnKind::Student);
    EXPECT_EQ(screen->title(), "学生表格列");
    EXPECT_EQ(cell("column:姓名")->titleText(), "姓名（必留）");
    EXPECT_EQ(cell("column:姓名")->detailText(), "匹配和显示都要用");
    EXPECT_EQ(cell("column:民族")->detailText(), "");

    QTest::mouseClick(cell("column:姓名"), Qt::LeftButton);
    expectAlert("这一列不能去掉", "姓名是导入匹配用的，模板里会一直保留。");
    EXPECT_TRUE(cell("column:姓名")->isChecked());
    // The refused click must leave no stored selection behind, not just put the tick back.
    EXPECT_FALSE(UserDefaults::standard().contains("kivora.sheet.columns.student"));
}

TEST_F(SheetColumnSettingsTest, StudentScreenShowsCustomSectionAndFooter)
{
    open(SheetColumnKind::Student);
    EXPECT_EQ(texts("sectionHeader").size(), 2);
    // "添加列" sits outermost on the bar.
    EXPECT_GT(barButton("sheetColumnsAddButton")->x(), barButton("sheetColumnsRestoreButton")->x());
    EXPECT_EQ(texts("sectionHeader").last(), "自定义列（还没有）");
    EXPECT_EQ(texts("sectionFooter"), QStringList{"当前：姓名、学号、性别、家长姓名、家长电话"});

    // Adding a column through the prompt shows it ticked, in the footer too.
    QTest::mouseClick(barButton("sheetColumnsAddButton"), Qt::LeftButton);
    answerPrompt("兴趣小组");
    // c1 is the first id the fake hands out, so this row shows that the prompt's answer reached
    // save().
    ASSERT_TRUE(UiTest::waitUntil([&] { return cell("customColumn:c1") != nullptr; }));
    EXPECT_EQ(texts("sectionHeader").last(), "自定义列");
    EXPECT_TRUE(cell("customColumn:c1")->isChecked());
    EXPECT_EQ(cell("customColumn:c1")->detailText(), "点选勾选；右键可改名或删除");
    EXPECT_EQ(texts("sectionFooter"), QStringList{"当前：姓名、学号、性别、家长姓名、家长电话、兴趣小组"});

    QTest::mouseClick(cell("customColumn:c1"), Qt::LeftButton);
    EXPECT_FALSE(SheetColumnStore::isCustomOn("c1"));
    EXPECT_FALSE(cell("customColumn:c1")->isChecked());
}

TEST_F(SheetColumnSettingsTest, RestoreKeepsCustomTicks)
{
    store.save(std::nullopt, "特长");
    store.save(std::nullopt, "社团");
    // Both columns start ticked through save(), so c2 is switched off here to give restore one
    // tick of each state to keep.
    SheetColumnStore::setCustom("c2", false);
    open(SheetColumnKind::Student);
    // One click takes away a default column and the next adds a column outside the defaults, so
    // restore has to undo a change in each direction.
    QTest::mouseClick(cell("column:性别"), Qt::LeftButton);
    QTest::mouseClick(cell("column:民族"), Qt::LeftButton);
    EXPECT_TRUE(cell("column:民族")->isChecked());

    QTest::mouseClick(barButton("sheetColumnsRestoreButton"), Qt::LeftButton);

    EXPECT_EQ(tickedTitles(),
              QStringList({"姓名（必留）", "学号（必留）", "性别", "家长姓名", "家长电话", "特长"}));
    EXPECT_TRUE(SheetColumnStore::isCustomOn("c1"));
    EXPECT_FALSE(SheetColumnStore::isCustomOn("c2"));
}

TEST_F(SheetColumnSettingsTest, StoreRefusalsAreShown)
{
    open(SheetColumnKind::Student);
    QTest::mouseClick(barButton("sheetColumnsAddButton"), Qt::LeftButton);
    // Seventeen characters, one more than the sixteen that save() accepts.
    answerPrompt("一二三四五六七八九十一二三四五六七");
    expectAlert("无法添加", "名称请控制在 16 个字以内");
    EXPECT_TRUE(store.columns.isEmpty());

    // The refused name stays in its prompt, where she types again.
    auto* prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->findChild<QLineEdit*>("textPromptField")->text(), "一二三四五六七八九十一二三四五六七");
    answerPrompt("");
    expectAlert("无法添加", "请填写列名称");
}

TEST_F(SheetColumnSettingsTest, RenameAndDeleteFromTheRowActions)
{
    store.save(std::nullopt, "特长");
    open(SheetColumnKind::Student);
    const auto rowAction = [&](const QString& text) {
        SheetColumnCell* row = cell("customColumn:c1");
        // Emits the signal directly, so the menu opens without a real right click at a screen
        // position.
        Q_EMIT row->customContextMenuRequested(QPoint(10, 10));
        QMenu* menu = nullptr;
        ASSERT_TRUE(
            UiTest::waitUntil([&] { return (menu = screen->findChild<QMenu*>("customColumnActions")); }));
        QStringList offered;
        for (QAction* action : menu->actions()) {
            offered.append(action->text());
        }
        EXPECT_EQ(offered, QStringList({"删除", "改名"}));
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
            }
        }
        // trigger() runs the action without a click on the menu, so the menu is closed by hand.
        menu->close();
    };

    rowAction("改名");
    answerPrompt("爱好");
    ASSERT_TRUE(UiTest::waitUntil([&] { return cell("customColumn:c1")->titleText() == "爱好"; }));

    rowAction("删除");
    QMessageBox* confirm = UiTest::waitForMessageBox();
    ASSERT_NE(confirm, nullptr);
    // The question names the column by its new title, so the rename has to be finished before this
    // step.
    EXPECT_EQ(confirm->text(), "删除「爱好」？");
    EXPECT_EQ(confirm->informativeText(), "各学生档案里这一列的内容会一并去掉。已导出的表格不受影响。");
    UiTest::clickMessageBoxButton(confirm, "删除");
    ASSERT_TRUE(UiTest::waitUntil([&] { return cell("customColumn:c1") == nullptr; }));
    EXPECT_EQ(texts("sectionHeader").last(), "自定义列（还没有）");
    EXPECT_FALSE(SheetColumnStore::isCustomOn("c1"));
}

} // namespace
