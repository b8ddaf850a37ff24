#include "ui_kit/FocusKeeper.h"

#include "ScreenTestHelpers.h"
#include "UiKitTest.h"
#include "ui_kit/ClearLayout.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/DesktopValueBox.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/FocusRing.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SheetImportRun.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/SingleClickRemoval.h"
#include "ui_kit/ViewController.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

// Over a screen whose score field holds "102" with "10" selected, whatever
// opens and closes gives the keys back to that field, with its selection.
class FocusKeeperTest : public UiKitTest {
protected:
    void SetUp() override
    {
        UiKitTest::SetUp();
        screen = new ViewController(window());
        auto* layout = new QVBoxLayout(screen);
        // The window's first stop, as the sidebar is in the main window.
        firstStop = new QPushButton(QStringLiteral("工作台"), screen);
        field = new QLineEdit(QStringLiteral("102"), screen);
        list = new QListWidget(screen);
        list->addItems({QStringLiteral("王芳"), QStringLiteral("李明"), QStringLiteral("张伟")});
        anchor = new QToolButton(screen);
        anchor->setText(QStringLiteral("更多"));
        for (QWidget* widget : {static_cast<QWidget*>(firstStop), static_cast<QWidget*>(field),
                                static_cast<QWidget*>(list), static_cast<QWidget*>(anchor)}) {
            layout->addWidget(widget);
        }
        screen->resize(window()->size());
        showWindow();
        activate();
    }

    void activate()
    {
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }

    // "10" of "102" selected from its end, the cursor before the "2".
    void selectInField()
    {
        field->setFocus(Qt::MouseFocusReason);
        field->setSelection(2, -2);
    }

    QString fieldState() const
    {
        return QStringLiteral("%1|%2").arg(field->selectedText()).arg(field->cursorPosition());
    }

    // The keys of the window, once the window manager has made it active again.
    QWidget* keysAfterwards()
    {
        activate();
        return QApplication::focusWidget();
    }

    ViewController* screen = nullptr;
    QPushButton* firstStop = nullptr;
    QLineEdit* field = nullptr;
    QListWidget* list = nullptr;
    QToolButton* anchor = nullptr;
};

namespace {

struct Overlay {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
};

QWidget* shownPopup()
{
    QWidget* popup = nullptr;
    UiTest::waitUntil([&] { return (popup = QApplication::activePopupWidget()) != nullptr; });
    return popup;
}

} // namespace

// While it is open the screen under it may move its keys (a list reloading,
// a field closed as the window lost the focus): the keys still come back to
// what had them as it opened.
TEST_F(FocusKeeperTest, TheKeysAndTheSelectionComeBackWhenAnAlertAPromptASheetAPopoverOrAMenuCloses)
{
    const auto alert = [this] {
        SimpleAlert::present(screen, QStringLiteral("无法保存"), QStringLiteral("分数需在 0~100 之间"));
    };
    const auto popover = [this] {
        DesktopChoice::presentActions(
            anchor, QStringLiteral("本场成绩"), QString(),
            {{QStringLiteral("排序"), false, {}}, {QStringLiteral("取消"), false, {}}});
    };
    const auto menu = [this] {
        auto* sheet = new QMenu(screen);
        sheet->addAction(QStringLiteral("排序"));
        DesktopSheetPresenter::presentActionSheet(sheet, screen, anchor);
    };
    const QList<Overlay> overlays{
        {"alert, Enter", alert, [] { ScreenTest::answerAlertWithKey(Qt::Key_Return); }},
        {"alert, Escape", alert, [] { ScreenTest::answerAlertWithKey(Qt::Key_Escape); }},
        {"alert, 知道了", alert, [] { ScreenTest::answerAlert(); }},
        {"prompt, 取消",
         [this] { SimpleAlert::promptText(screen, QStringLiteral("新增分类"), QString(), QString(), {}); },
         [] {
             QTest::mouseClick(
                 ScreenTest::shownTextPrompt()->findChild<QPushButton*>("textPromptCancelButton"),
                 Qt::LeftButton);
         }},
        {"sheet",
         [this] {
             DesktopSheetPresenter::presentSheet(screen, new QLabel(QStringLiteral("导出")), QString(),
                                                 QSize(300, 200));
         },
         [] {
             QWidget* sheet = nullptr;
             UiTest::waitUntil([&] { return (sheet = QApplication::activeModalWidget()) != nullptr; });
             sheet->close();
         }},
        {"popover, a pick", popover, [] { ScreenTest::choosePopoverRow(QStringLiteral("排序")); }},
        {"popover, Escape", popover, [] { QTest::keyClick(shownPopup(), Qt::Key_Escape); }},
        {"menu, Escape", menu, [] { QTest::keyClick(shownPopup(), Qt::Key_Escape); }},
    };
    for (const Overlay& overlay : overlays) {
        SCOPED_TRACE(overlay.name);
        selectInField();
        overlay.open();
        // As a reload would, under it.
        firstStop->setFocus(Qt::OtherFocusReason);
        overlay.close();
        QApplication::processEvents();

        EXPECT_EQ(keysAfterwards(), field);
        EXPECT_EQ(fieldState(), "10|0");
    }
}

TEST_F(FocusKeeperTest, AListGetsTheKeysBackOnTheRowItHad)
{
    list->setFocus(Qt::MouseFocusReason);
    list->setCurrentRow(2);
    SimpleAlert::present(screen, QStringLiteral("无法记分"), QStringLiteral("分值不能为 0"));
    list->setCurrentRow(0);
    firstStop->setFocus(Qt::OtherFocusReason);
    ScreenTest::answerAlertWithKey(Qt::Key_Return);

    EXPECT_EQ(keysAfterwards(), list);
    EXPECT_EQ(list->currentRow(), 2);
}

// The answer deletes the row the list had, and the list is made again: the
// keys come back to the list on the row now in that place, so Delete and the
// arrows go on from there.
TEST_F(FocusKeeperTest, AListMadeAgainByTheAnswerKeepsTheRowInItsPlace)
{
    const auto deleteRow = [this](int row) {
        QStringList names;
        for (int index = 0; index < list->count(); ++index) {
            names << list->item(index)->text();
        }
        names.removeAt(row);
        list->clear();
        list->addItems(names);
    };
    // The row deleted, and the row the keys then stand on.
    const QList<QPair<int, int>> deletions{{0, 0}, {1, 1}, {2, 1}};
    for (const auto& [row, rowAfter] : deletions) {
        SCOPED_TRACE(row);
        list->clear();
        list->addItems({QStringLiteral("早读"), QStringLiteral("第1节"), QStringLiteral("第2节")});
        list->setFocus(Qt::TabFocusReason);
        list->setCurrentRow(row);
        SimpleAlert::confirmDestructive(screen, QStringLiteral("删除这个节次？"), QString(),
                                        [deleteRow, row] { deleteRow(row); });
        ScreenTest::answerAlert(QStringLiteral("删除"));
        QApplication::processEvents();

        EXPECT_EQ(keysAfterwards(), list);
        EXPECT_EQ(list->currentRow(), rowAfter);
    }
}

// A card that came without the keys (a reminder) and that the teacher moved
// the keys into with Tab gives them back, with the selection the Tab took
// from the field, when she answers it.
TEST_F(FocusKeeperTest, KeysTabbedIntoACardComeBackWithTheirSelectionWhenItCloses)
{
    auto* card = new QWidget(window());
    auto* answer = new QPushButton(QStringLiteral("知道了"), card);
    answer->setFocusPolicy(Qt::TabFocus);
    QObject::connect(answer, &QPushButton::clicked, card, &QWidget::close);
    card->setGeometry(600, 20, 200, 60);
    FocusKeeper::keepWhenEntered(card);
    card->show();
    QWidget::setTabOrder(field, answer);
    selectInField();

    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), answer);
    ASSERT_EQ(field->selectedText(), QString());
    QTest::keyClick(answer, Qt::Key_Space);

    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(fieldState(), "10|0");
}

// A click on a card's button (an undo bar's 撤销, which fades away after it)
// answers it without the keys, whatever focus the button would take from a
// click elsewhere, and wherever the keys came into the card from before she
// clicked back into her field: what she types meanwhile goes on there.
TEST_F(FocusKeeperTest, AClickOnACardsButtonLeavesTheKeysAndTheSelectionWhereTheyAre)
{
    auto* card = new QWidget(screen);
    auto* undo = new QPushButton(QStringLiteral("撤销"), card);
    QObject::connect(undo, &QPushButton::clicked, card, &QWidget::hide);
    card->setGeometry(600, 20, 200, 60);
    FocusKeeper::keepWhenEntered(card);
    card->show();
    list->setFocus(Qt::MouseFocusReason);
    undo->setFocus(Qt::TabFocusReason);
    selectInField();

    QTest::mouseClick(undo, Qt::LeftButton);

    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(keysAfterwards(), field);
    EXPECT_EQ(fieldState(), "10|0");
}

// A picker field on a feature pane, which takes the keys from a click on an
// empty part of it: the click that opens the popover gives the field the keys,
// and however the popover closes they come back to it, with its ring.
TEST_F(UiKitTest, APickerFieldClickedOpenGetsTheKeysBackWithItsRingHoweverItsPopoverCloses)
{
    FocusRing::install();
    auto* form = new ViewController;
    auto* field = new LabeledOptionField(
        QStringLiteral("民族"), {QStringLiteral("汉族"), QStringLiteral("回族"), QStringLiteral("满族")},
        QStringLiteral("汉族"), form);
    auto* column = new QVBoxLayout(form);
    column->addWidget(field);
    column->addStretch(1);
    auto* pane = new NavigationController(form, window());
    pane->setTakesKeysFromClicks(true);
    (new QVBoxLayout(window()))->addWidget(pane);
    showWindow();
    QWidget* box = field->desktopBox();
    const QList<std::pair<const char*, std::function<void()>>> closes{
        {"a pick", [] { ScreenTest::choosePopoverRow(QStringLiteral("回族")); }},
        {"Escape", [] { QTest::keyClick(shownPopup(), Qt::Key_Escape); }},
        {"a click outside", [] { QTest::mouseClick(shownPopup(), Qt::LeftButton, {}, QPoint(-20, -20)); }},
    };
    for (const auto& [how, close] : closes) {
        SCOPED_TRACE(how);
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(pane->width() / 2, pane->height() - 20));
        QTest::mouseClick(box, Qt::LeftButton);
        close();
        QApplication::processEvents();
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));

        EXPECT_EQ(QApplication::focusWidget(), box);
        ASSERT_NE(FocusRing::current(), nullptr);
        EXPECT_EQ(FocusRing::current()->widget(), box);
    }
    EXPECT_EQ(field->selectedValue(), "回族");
}

// A screen beside a sidebar whose rows are made again whenever one goes, as
// the lists of rules, periods and shortcuts are: each row a title that takes
// the keys and its ⊖.
class KeysInScreenTest : public UiKitTest {
public:
    void SetUp() override
    {
        UiKitTest::SetUp();
        FocusKeeper::keepInScreens();
        // First in the window's Tab order, as the sidebar is.
        sidebar = new QPushButton(QStringLiteral("工作台"), window());
        screen = new ViewController(window());
        auto* beside = new QHBoxLayout(window());
        beside->addWidget(sidebar);
        beside->addWidget(screen, 1);
        rows = new QWidget(screen);
        new QVBoxLayout(rows);
        auto* column = new QVBoxLayout(screen);
        column->addWidget(rows);
        addButton = new QPushButton(QStringLiteral("添加"), screen);
        column->addWidget(addButton);
        column->addStretch(1);
        showWindow();
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }

    void makeRows()
    {
        makeRowsAtOnce();
        QApplication::processEvents();
    }

    // As a screen's reload does, with no event handled meanwhile.
    void makeRowsAtOnce()
    {
        clearLayout(rows->layout());
        for (const QString& title : std::as_const(titles)) {
            auto* row = new QWidget;
            auto* line = new QHBoxLayout(row);
            auto* minus = new QToolButton(row);
            minus->setObjectName(QStringLiteral("minus"));
            SingleClickRemoval::guard(minus);
            QObject::connect(minus, &QToolButton::clicked, row, [this, title] { remove(title); });
            auto* rule = new QPushButton(title, row);
            rule->setObjectName(QStringLiteral("rule"));
            line->addWidget(minus);
            line->addWidget(rule);
            rows->layout()->addWidget(row);
        }
    }

    void remove(const QString& title)
    {
        titles.removeOne(title);
        makeRows();
    }

    QWidget* part(const QString& title, const QString& name) const
    {
        for (auto* rule : rows->findChildren<QPushButton*>(QStringLiteral("rule"))) {
            if (rule->text() == title && rule->isVisible()) {
                return rule->parentWidget()->findChild<QWidget*>(name);
            }
        }
        return nullptr;
    }

    // Where the keys are once the window has them again: the part and title
    // of a row, or the text of a button.
    QString keys() const
    {
        window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window()));
        QWidget* focused = QApplication::focusWidget();
        auto* rule =
            focused ? focused->parentWidget()->findChild<QPushButton*>(QStringLiteral("rule")) : nullptr;
        if (focused && rows->isAncestorOf(focused) && rule) {
            return focused->objectName() + QLatin1Char(' ') + rule->text();
        }
        auto* button = qobject_cast<QAbstractButton*>(focused);
        return button ? button->text() : QStringLiteral("nothing");
    }

    QPushButton* sidebar = nullptr;
    ViewController* screen = nullptr;
    QWidget* rows = nullptr;
    QPushButton* addButton = nullptr;
    QStringList titles;
};

namespace {

struct Removal {
    const char* name;
    QStringList titles;
    QString from;
    QString part;
    std::function<void(KeysInScreenTest&)> remove;
    QString keys;
};

} // namespace

TEST_F(KeysInScreenTest, WhenTheirRowGoesTheKeysTakeTheRowNowInItsPlaceNeverTheSidebar)
{
    const QStringList three{QStringLiteral("课堂发言"), QStringLiteral("作业优秀"),
                            QStringLiteral("值日认真")};
    const auto confirmed = [](const QString& title) {
        return [title](KeysInScreenTest& test) {
            SimpleAlert::confirmDestructive(test.screen, QStringLiteral("删除这条规则？"), QString(),
                                            [&test, title] { test.remove(title); });
            ScreenTest::answerAlert(QStringLiteral("删除"));
        };
    };
    const auto byItsMinus = [](KeysInScreenTest&) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    };
    const QList<Removal> removals{
        {"a middle row, after 删除", three, QStringLiteral("作业优秀"), QStringLiteral("rule"),
         confirmed(QStringLiteral("作业优秀")), QStringLiteral("rule 值日认真")},
        {"the last row, after 删除", three, QStringLiteral("值日认真"), QStringLiteral("rule"),
         confirmed(QStringLiteral("值日认真")), QStringLiteral("rule 作业优秀")},
        {"a row's ⊖ pressed with the keys on it", three, QStringLiteral("课堂发言"), QStringLiteral("minus"),
         byItsMinus, QStringLiteral("minus 作业优秀")},
        {"a row made again while an alert is up", three, QStringLiteral("作业优秀"), QStringLiteral("rule"),
         [](KeysInScreenTest& test) {
             SimpleAlert::present(test.screen, QStringLiteral("无法保存"), QStringLiteral("分值不能为 0"));
             test.makeRows();
             ScreenTest::answerAlert();
         },
         QStringLiteral("rule 作业优秀")},
        {"a row deleted at once by a screen that gives 添加 the keys", three, QStringLiteral("作业优秀"),
         QStringLiteral("rule"),
         [](KeysInScreenTest& test) {
             delete test.part(QStringLiteral("作业优秀"), QStringLiteral("rule"))->parentWidget();
             test.addButton->setFocus(Qt::OtherFocusReason);
         },
         QStringLiteral("添加")},
        {"the only row",
         {QStringLiteral("课堂发言")},
         QStringLiteral("课堂发言"),
         QStringLiteral("rule"),
         confirmed(QStringLiteral("课堂发言")),
         QStringLiteral("添加")},
    };
    for (const Removal& removal : removals) {
        SCOPED_TRACE(removal.name);
        titles = removal.titles;
        makeRows();
        part(removal.from, removal.part)->setFocus(Qt::TabFocusReason);

        removal.remove(*this);
        QApplication::processEvents();

        EXPECT_EQ(keys(), removal.keys);
    }
}

// A veil over the screen whose field takes the keys for a moment (a typed
// sentence) gives them back, as it goes, where it found them, though the
// window handed them there first as the field went.
TEST_F(KeysInScreenTest, AVeilsFieldGivesTheKeysBackWhereItFoundThem)
{
    titles = {QStringLiteral("课堂发言"), QStringLiteral("作业优秀")};
    makeRows();
    auto* veil = new QWidget(screen);
    auto* field = new QLineEdit(veil);
    FocusKeeper::keepFor(veil, screen);
    QWidget::setTabOrder(field, addButton);
    addButton->setFocus(Qt::TabFocusReason);

    veil->show();
    field->setFocus(Qt::OtherFocusReason);
    field->hide();
    veil->hide();
    QApplication::processEvents();

    EXPECT_EQ(keys(), QStringLiteral("添加"));
}

namespace {

struct ReadSheet {
    SheetPick sheet;
};

struct Written {
    QString summary() const { return QStringLiteral("写入 3 条"); }
};

struct Chain {
    const char* name;
    std::function<void(KeysInScreenTest&, const QString& file)> run;
};

struct Start {
    const char* name;
    QString title;
    QString keys;
};

} // namespace

// From the file dialog of an import to its "导入完成", or from an export
// written in the background to its 分享 closing, the keys come back to where
// they were as the chain began, the rows made again by the import's reload
// included, never to the window's first stop.
TEST_F(KeysInScreenTest, AnImportOrAnExportInTheBackgroundGivesTheKeysBackWhereItBegan)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("名单.csv"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write("姓名,学号\n王芳,2024001\n");
    written.close();
    const auto import = [](KeysInScreenTest& test, const QString& path) {
        ViewController* screen = test.screen;
        FilePicker::pickOne(screen, FilePicker::Kind::Spreadsheets, [&test, screen](FilePicker::Handle) {
            SheetImportRun::readPicked(
                screen, QStringLiteral("正在读取表格…"), [](const QString&) { return ReadSheet{}; },
                [&test, screen](const ReadSheet& read) {
                    SheetImportRun::confirm(screen, QStringLiteral("importConfirm"), read.sheet,
                                            QStringLiteral("读到 1 名学生。"), {}, [&test, screen] {
                                                SheetImportRun::run(
                                                    screen, [] { return Written{}; },
                                                    [&test] { test.makeRowsAtOnce(); });
                                            });
                });
        });
        ASSERT_TRUE(ScreenTest::pickFile(path));
        EXPECT_EQ(ScreenTest::answerAlertWithKey(Qt::Key_Return).value(0), QStringLiteral("确认导入"));
        EXPECT_EQ(ScreenTest::answerAlertWithKey(Qt::Key_Return).value(0), QStringLiteral("导入完成"));
    };
    const auto exportShared = [](KeysInScreenTest& test, const QString& path) {
        ShareSheet::presentWrittenInBackground(test.screen, QStringLiteral("正在导出…"),
                                               QStringLiteral("无法导出"),
                                               [path] { return QStringList{path}; });
        ASSERT_TRUE(UiTest::waitUntil([] { return !ShareSheet::openSheets().isEmpty(); }));
        UiTest::waitUntil([] { return QApplication::activeWindow() == ShareSheet::openSheets().value(0); },
                          1000);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(ShareSheet::openSheets().isEmpty());
    };
    const QList<Chain> chains{{"import", import}, {"export", exportShared}};
    const QList<Start> starts{
        {"a row's title", QStringLiteral("作业优秀"), QStringLiteral("rule 作业优秀")},
        {"a button under the rows", QString(), QStringLiteral("添加")},
    };
    for (const Chain& chain : chains) {
        for (const Start& start : starts) {
            SCOPED_TRACE(std::string(chain.name) + ", " + start.name);
            titles = {QStringLiteral("课堂发言"), QStringLiteral("作业优秀"), QStringLiteral("值日认真")};
            makeRows();
            QWidget* from = start.title.isEmpty() ? addButton : part(start.title, QStringLiteral("rule"));
            from->setFocus(Qt::MouseFocusReason);

            chain.run(*this, file);
            QApplication::processEvents();

            EXPECT_EQ(keys(), start.keys);
        }
    }
}
