#include "ui_kit/NavigationController.h"

#include "UiKitTest.h"
#include "ui_kit/ViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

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

TEST_F(NavigationControllerTest, EnterInAFormPressesItsPrimaryButton)
{
    // Given a form with a field and its "保存"
    auto* form = new ViewController;
    auto* field = new QLineEdit(form);
    auto* save = new QPushButton(QStringLiteral("保存"), form);
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, form, [&] { ++saves; });
    form->setPrimaryButton(save);
    navigation->push(form);
    field->setFocus();

    // When the teacher presses Enter in the field, and then with the button disabled
    QTest::keyClick(field, Qt::Key_Return);
    save->setEnabled(false);
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);

    // Then the form was saved once
    EXPECT_EQ(saves, 1);
}

TEST_F(NavigationControllerTest, CtrlSPressesAnEditorsSaveOrDone)
{
    struct Case {
        const char* editor;
        QString barItem;
        QString button;
        int saves;
    };
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    // "保存" or "完成" on the bar first, else a button of the screen; nothing on other screens.
    for (const Case& c : {Case{"bar save", QStringLiteral("保存"), QString(), 1},
                          Case{"bar done", QStringLiteral("完成"), QStringLiteral("保存"), 1},
                          Case{"bottom save", QStringLiteral("导出"), QStringLiteral("保存"), 1},
                          Case{"no editor", QStringLiteral("导出"), QStringLiteral("删除"), 0}}) {
        SCOPED_TRACE(c.editor);
        int saves = 0;
        int others = 0;
        auto* editor = new ViewController;
        auto* field = new QLineEdit(editor);
        editor->setRightBarButtonItems({BarButtonItem::withText(c.barItem, QStringLiteral("barItem"), [&] {
            (c.barItem == QStringLiteral("导出") ? others : saves) += 1;
        })});
        if (!c.button.isEmpty()) {
            auto* button = new QPushButton(c.button, editor);
            QObject::connect(button, &QPushButton::clicked, editor,
                             [&] { (c.button == QStringLiteral("保存") ? saves : others) += 1; });
        }
        navigation->push(editor);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(others, 0);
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
