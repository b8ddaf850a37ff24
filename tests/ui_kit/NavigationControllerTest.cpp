#include "ui_kit/NavigationController.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/ViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Records its appear/disappear hooks into a shared log.
class RecordingScreen : public ViewController {
public:
    RecordingScreen(const QString& name, QStringList* log)
        : name_(name)
        , log_(log)
    {
        setTitle(name);
    }
    void viewWillAppear() override { log_->append(name_ + QStringLiteral(" willAppear")); }
    void viewDidAppear() override { log_->append(name_ + QStringLiteral(" didAppear")); }
    void viewWillDisappear() override { log_->append(name_ + QStringLiteral(" willDisappear")); }
    void viewDidDisappear() override { log_->append(name_ + QStringLiteral(" didDisappear")); }

private:
    QString name_;
    QStringList* log_;
};

} // namespace

class NavigationControllerTest : public UiKitTest {
protected:
    void SetUp() override
    {
        UiKitTest::SetUp();
        root = new RecordingScreen(QStringLiteral("A"), &log);
        navigation = new NavigationController(root, window());
        navigation->resize(window()->size());
        showWindow();
        log.clear();
    }

    QString barTitle() const
    {
        return navigation->findChild<QLabel*>(QStringLiteral("navigationTitle"))->text();
    }
    QToolButton* barButton(const QString& name) const { return navigation->findChild<QToolButton*>(name); }

    QStringList log;
    ViewController* root = nullptr;
    NavigationController* navigation = nullptr;
};

TEST_F(NavigationControllerTest, PushShowsBackTitleAndRunsHooksInOrder)
{
    EXPECT_EQ(barTitle(), QStringLiteral("A"));
    EXPECT_EQ(barButton(QStringLiteral("navigationBackButton")), nullptr);
    EXPECT_EQ(root->navigationController(), navigation);

    auto* second = new RecordingScreen(QStringLiteral("B"), &log);
    navigation->push(second);

    EXPECT_EQ(navigation->topViewController(), second);
    EXPECT_EQ(barTitle(), QStringLiteral("B"));
    ASSERT_NE(barButton(QStringLiteral("navigationBackButton")), nullptr);
    EXPECT_EQ(barButton(QStringLiteral("navigationBackButton"))->text(), QStringLiteral("返回"));
    EXPECT_EQ(log, (QStringList{"A willDisappear", "B willAppear", "A didDisappear", "B didAppear"}));

    // The back button pops back to the root, and the popped screen goes away
    QPointer<ViewController> popped(second);
    QTest::mouseClick(barButton(QStringLiteral("navigationBackButton")), Qt::LeftButton);
    EXPECT_EQ(navigation->viewControllers(), QList<ViewController*>{root});
    EXPECT_EQ(barTitle(), QStringLiteral("A"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return popped.isNull(); }));
}

TEST_F(NavigationControllerTest, PopOfAScreenNoLongerOnTheStackDoesNothing)
{
    auto* b = new RecordingScreen(QStringLiteral("B"), &log);
    auto* c = new RecordingScreen(QStringLiteral("C"), &log);
    navigation->push(b);
    navigation->push(c);
    ASSERT_EQ(b->navigationController(), navigation);

    navigation->pop(b); // pops B and C
    EXPECT_EQ(navigation->viewControllers(), QList<ViewController*>{root});
    navigation->pop(b);    // B is gone: nothing
    navigation->pop(root); // the root is never popped
    navigation->pop();
    EXPECT_EQ(navigation->viewControllers(), QList<ViewController*>{root});
}

TEST_F(NavigationControllerTest, PopToRootAndSetRootKeepScreensTheirOwnerKeeps)
{
    navigation->push(new RecordingScreen(QStringLiteral("B"), &log));
    navigation->push(new RecordingScreen(QStringLiteral("C"), &log));
    navigation->popToRoot();
    EXPECT_EQ(navigation->viewControllers(), QList<ViewController*>{root});

    // A cached feature root survives being replaced
    root->setKeptWhenRemoved(true);
    QPointer<ViewController> kept(root);
    auto* other = new RecordingScreen(QStringLiteral("D"), &log);
    navigation->setRoot(other);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(kept->navigationController(), nullptr);
    EXPECT_EQ(barTitle(), QStringLiteral("D"));

    navigation->setRoot(kept);
    EXPECT_EQ(navigation->topViewController(), kept.data());
    EXPECT_EQ(barTitle(), QStringLiteral("A"));
    root->setKeptWhenRemoved(false);
}

TEST_F(NavigationControllerTest, BarItemsFollowTheTopScreen)
{
    int tapped = 0;
    auto* editor = new RecordingScreen(QStringLiteral("编辑"), &log);
    editor->setRightBarButtonItems({BarButtonItem::withText(
        QStringLiteral("保存"), QStringLiteral("saveButton"), [&] { ++tapped; },
        BarButtonItem::Style::Done)});
    editor->setLeftBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("取消"), QStringLiteral("cancelButton"), [] {})});
    navigation->push(editor);

    // Left items take the place of the back button
    EXPECT_EQ(barButton(QStringLiteral("navigationBackButton")), nullptr);
    ASSERT_NE(barButton(QStringLiteral("cancelButton")), nullptr);
    QTest::mouseClick(barButton(QStringLiteral("saveButton")), Qt::LeftButton);
    EXPECT_EQ(tapped, 1);

    // A later change of the title shows at once
    editor->setTitle(QStringLiteral("编辑学生"));
    EXPECT_EQ(barTitle(), QStringLiteral("编辑学生"));
    editor->setLeftItemsSupplementBackButton(true);
    EXPECT_NE(barButton(QStringLiteral("navigationBackButton")), nullptr);
}

// A form opened from the bar's "+" takes the keys at its first field, so the
// teacher types at once; focus outside the stack (a sidebar) stays put.
TEST_F(NavigationControllerTest, AScreenThatAppearsTakesTheKeysFromTheBar)
{
    QPointer<QToolButton> add;
    const auto pushForm = [&](const QString& name) {
        auto* form = new RecordingScreen(name, &log);
        auto* layout = new QVBoxLayout(form);
        layout->addWidget(new QPushButton(QStringLiteral("选择"), form));
        layout->addWidget(new QLineEdit(form));
        navigation->push(form);
        return form;
    };
    root->setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("+"), QStringLiteral("addButton"),
                                                          [&] { pushForm(QStringLiteral("新建")); })});
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    add = barButton(QStringLiteral("addButton"));
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    EXPECT_EQ(navigation->topViewController()->findChild<QLineEdit*>()->text(), QStringLiteral("abc"));

    auto* sidebar = new QLineEdit(window());
    sidebar->show();
    sidebar->setFocus();
    pushForm(QStringLiteral("另一个"));
    EXPECT_EQ(QApplication::focusWidget(), sidebar);
}

// A row or button of the screen below opens the form, with the keys on it:
// the form's first field takes them all the same, not the scrolling page
// around the fields, and going back returns them to that row.
TEST_F(NavigationControllerTest, AFormOpenedFromTheScreenBelowTakesTheKeysAtItsFirstField)
{
    auto* open = new QPushButton(QStringLiteral("编辑"), root);
    open->show();
    QObject::connect(open, &QPushButton::clicked, [this] {
        auto* form = new RecordingScreen(QStringLiteral("表单"), &log);
        auto* scroll = new QScrollArea(form);
        scroll->setFocusPolicy(Qt::StrongFocus);
        auto* page = new QWidget;
        auto* fields = new QVBoxLayout(page);
        fields->addWidget(new QPushButton(QStringLiteral("星期"), page));
        fields->addWidget(new QLineEdit(page));
        scroll->setWidget(page);
        (new QVBoxLayout(form))->addWidget(scroll);
        navigation->push(form);
    });
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    open->setFocus(Qt::TabFocusReason);

    QTest::keyClick(open, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);

    navigation->pop();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), open);
}

// Back from a screen it opened (a student's page, a picker), the screen below
// has the keys where she left them, with her selection, not at its first stop.
TEST_F(NavigationControllerTest, GoingBackGivesTheKeysBackWhereTheyWereWithTheSelection)
{
    auto* search = new QLineEdit(QStringLiteral("2024"), root);
    auto* list = new QListWidget(root);
    list->addItems({QStringLiteral("王芳"), QStringLiteral("李明"), QStringLiteral("张伟")});
    auto* layout = new QVBoxLayout(root);
    layout->addWidget(search);
    layout->addWidget(list);
    const auto pushForm = [this] {
        auto* form = new RecordingScreen(QStringLiteral("学生档案"), &log);
        (new QVBoxLayout(form))->addWidget(new QLineEdit(form));
        navigation->push(form);
        QApplication::processEvents();
    };
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    ASSERT_TRUE(UiTest::waitUntil([list] { return list->isVisible(); }));

    list->setFocus(Qt::TabFocusReason);
    list->setCurrentRow(2);
    pushForm();
    navigation->goBack();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentRow(), 2);

    search->setFocus(Qt::TabFocusReason);
    search->setSelection(2, 2);
    pushForm();
    navigation->goBack();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), search);
    EXPECT_EQ(search->selectedText(), QStringLiteral("24"));

    // The seat she gave a student is made again while the picker is open.
    auto* seat = new QPushButton(QStringLiteral("空"), root);
    seat->setObjectName(QStringLiteral("seat_1_2"));
    layout->addWidget(seat);
    ASSERT_TRUE(UiTest::waitUntil([seat] { return seat->isVisible(); }));
    seat->setFocus(Qt::TabFocusReason);
    pushForm();
    delete seat;
    auto* taken = new QPushButton(QStringLiteral("李明"), root);
    taken->setObjectName(QStringLiteral("seat_1_2"));
    layout->addWidget(taken);
    navigation->goBack();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), taken);
}

TEST_F(NavigationControllerTest, EscapeAndAltLeftGoBackOnlyWhereABackButtonShowsAndBackspaceNever)
{
    struct Case {
        bool pushSecond;
        bool hidesBack;
        QKeySequence key;
        QString topAfter;
    };
    for (const Case& c :
         {Case{true, false, QKeySequence(Qt::Key_Escape), QStringLiteral("A")},
          Case{true, false, QKeySequence(Qt::AltModifier | Qt::Key_Left), QStringLiteral("A")},
          Case{false, false, QKeySequence(Qt::Key_Escape), QStringLiteral("A")},
          Case{true, true, QKeySequence(Qt::Key_Escape), QStringLiteral("B")},
          // Correcting a typo stays on the screen whatever the key scheme says.
          Case{true, false, QKeySequence(Qt::Key_Backspace), QStringLiteral("B")}}) {
        SCOPED_TRACE(c.key.toString().toStdString());
        // Given the top screen with the focus in one of its fields
        if (c.pushSecond) {
            navigation->push(new RecordingScreen(QStringLiteral("B"), &log));
            navigation->topViewController()->setHidesBackButton(c.hidesBack);
        }
        auto* field = new QLineEdit(navigation->topViewController());
        field->show();
        field->setFocus();

        // When the teacher presses the key
        QTest::keyClick(field, c.key[0].key(), c.key[0].keyboardModifiers());

        // Then the stack goes back one screen where a back button shows
        EXPECT_EQ(navigation->topViewController()->title(), c.topAfter);
        navigation->popToRoot();
    }
}

// The keys press the action the screen names as its main one, whatever its
// title; a "保存" that is not named is no main action, unless the keys are on it.
TEST_F(NavigationControllerTest, EnterCtrlEnterAndCtrlSPressTheDeclaredMainAction)
{
    enum class Main { BarItem, Button, None };
    struct Case {
        const char* name;
        Main main;
        bool enabled;
        bool multiLine;
        QKeyCombination key;
        int presses;
        QString typed;
        bool onOtherButton = false;
    };
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    const QKeyCombination enter(Qt::Key_Return);
    const QKeyCombination ctrlEnter(Qt::ControlModifier, Qt::Key_Return);
    const QKeyCombination ctrlS(Qt::ControlModifier, Qt::Key_S);
    for (const Case& c : {
             Case{"Enter, bar item", Main::BarItem, true, false, enter, 1, {}},
             Case{"keypad Enter, button", Main::Button, true, false, QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), 1, {}},
             Case{"Ctrl+S, bar item", Main::BarItem, true, false, ctrlS, 1, {}},
             Case{"Ctrl+S, button", Main::Button, true, true, ctrlS, 1, {}},
             Case{"Enter, disabled", Main::Button, false, false, enter, 0, {}},
             Case{"Ctrl+S, disabled bar item", Main::BarItem, false, false, ctrlS, 0, {}},
             Case{"Enter in a text area types", Main::Button, true, true, enter, 0, QStringLiteral("\n")},
             Case{"Ctrl+Enter in a text area", Main::Button, true, true, ctrlEnter, 1, {}},
             Case{"Ctrl+Enter in a line", Main::BarItem, true, false, ctrlEnter, 1, {}},
             Case{"no main action", Main::None, true, false, ctrlS, 0, {}},
             Case{"Enter on a tabbed-to button presses it", Main::Button, true, false, enter, 0, {}, true},
         }) {
        SCOPED_TRACE(c.name);
        // Given a form whose main action is titled anything but "保存", beside a plain "保存"
        int presses = 0;
        int others = 0;
        auto* form = new ViewController;
        QWidget* field = c.multiLine ? static_cast<QWidget*>(new QPlainTextEdit(form)) : new QLineEdit(form);
        field->setGeometry(0, 0, 200, 80);
        auto* button = new QPushButton(QStringLiteral("创建并开始录入"), form);
        button->setGeometry(0, 100, 200, 30);
        button->setEnabled(c.enabled || c.main != Main::Button);
        QObject::connect(button, &QPushButton::clicked, form, [&] { ++presses; });
        auto* plainSave = new QPushButton(QStringLiteral("保存"), form);
        plainSave->setGeometry(0, 140, 200, 30);
        QObject::connect(plainSave, &QPushButton::clicked, form, [&] { ++others; });
        BarButtonItem item = BarButtonItem::withText(QStringLiteral("导出"), QStringLiteral("exportItem"), [&] { ++presses; });
        item.enabled = c.enabled || c.main != Main::BarItem;
        form->setRightBarButtonItems({item, BarButtonItem::save(QStringLiteral("saveItem"), [&] { ++others; })});
        if (c.main == Main::BarItem) {
            form->setMainBarItem(QStringLiteral("exportItem"));
        } else if (c.main == Main::Button) {
            form->setMainAction(button);
        }
        navigation->push(form);
        QWidget* focused = c.onOtherButton ? static_cast<QWidget*>(plainSave) : field;
        focused->setFocus();

        // When the teacher presses the key there
        QTest::keyClick(focused, c.key.key(), c.key.keyboardModifiers());

        // Then the main action ran as often as the case says, and nothing else did
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(others, c.onOtherButton ? 1 : 0);
        if (auto* area = qobject_cast<QPlainTextEdit*>(field)) {
            EXPECT_EQ(area->toPlainText(), c.typed);
        }
        navigation->popToRoot();
        QApplication::processEvents();
    }
}

TEST_F(NavigationControllerTest, TitleWithAnActionIsAButtonOfItsScreenOnly)
{
    int runs = 0;
    root->setTitleAction([&runs] { ++runs; });
    QLabel* title = navigation->findChild<QLabel*>(QStringLiteral("navigationTitle"));
    EXPECT_EQ(navigation->titleView(), title);
    QTest::mouseClick(title, Qt::LeftButton);
    title->setFocus();
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(runs, 2);

    // A pushed screen without an action has a plain title.
    navigation->push(new RecordingScreen(QStringLiteral("B"), &log));
    QTest::mouseClick(title, Qt::LeftButton);
    EXPECT_EQ(title->focusPolicy(), Qt::NoFocus);
    navigation->pop();
    QTest::mouseClick(title, Qt::LeftButton);
    EXPECT_EQ(runs, 3);
}
