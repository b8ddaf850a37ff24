#include "EditorCatalog.h"

namespace {

// Every editor of the feature pane, driven as the teacher drives it: she types
// into it and leaves it every way the desktop offers.
class EditorLeaveGuardTest : public LeaveGuardFixture {
protected:
    void SetUp() override
    {
        LeaveGuardFixture::SetUp();
        // The comment editor's facts and the score entry need a student.
        EditorCatalog::addStudent("韩梅梅", "1");
    }

    QPointer<ViewController> openAndType(const EditorCase& editor)
    {
        editor.open(*this);
        ViewController* screen = top();
        for (const auto& [field, text] : editor.typed) {
            EXPECT_TRUE(ScreenTest::typeInto(screen, field, text)) << field.toStdString();
        }
        return screen;
    }

    static bool showsTyped(ViewController* screen, const EditorCase& editor)
    {
        return std::all_of(editor.typed.cbegin(), editor.typed.cend(), [screen](const auto& field) {
            return ScreenTest::inputText(screen, field.first) == field.second;
        });
    }
};

TEST_F(EditorLeaveGuardTest, EveryWayOutAsksAndTheAnswerKeepsDropsOrSavesWhatWasTyped)
{
    const QList<Way> dropWays{Way::BackButton, Way::Escape, Way::Sidebar, Way::Tile, Way::ClassSwitch, Way::AltLeft};
    const QList<Way> saveWays{Way::Sidebar, Way::Tile, Way::ClassSwitch, Way::BackButton, Way::AltLeft, Way::Escape};
    int index = 0;
    for (const EditorCase& editor : EditorCatalog::cases()) {
        SCOPED_TRACE(editor.name.toStdString());
        editor.seed();

        // Given the editor holding what the teacher typed
        QPointer<ViewController> screen = openAndType(editor);
        ASSERT_TRUE(screen);
        ASSERT_NE(screen.data(), nav()->rootViewController());
        EXPECT_TRUE(screen->hasUnsavedChanges());

        // When she leaves it by any way out, the question comes; "取消" keeps
        // the editor on screen with her text, in the same class, and nothing quits
        for (const Way way : allWays()) {
            SCOPED_TRACE(nameOf(way));
            leave(way);
            EXPECT_EQ(answerAlert("取消"), unsavedAlert());
            EXPECT_EQ(top(), screen.data());
            EXPECT_TRUE(showsTyped(screen, editor));
            EXPECT_EQ(ClassStore::shared().currentClassId(), firstClass);
        }

        // "不保存" leaves the editor and stores nothing
        {
            const Way way = dropWays.at(index % dropWays.size());
            SCOPED_TRACE(nameOf(way));
            leave(way);
            EXPECT_EQ(answerAlert("不保存"), unsavedAlert());
            EXPECT_TRUE(UiTest::waitUntil([&] { return screen.isNull(); }));
            comeBack();
            EXPECT_FALSE(editor.stored());
        }

        // "保存" stores it through the editor's own save, and then leaves
        {
            const Way way = saveWays.at(index % saveWays.size());
            SCOPED_TRACE(nameOf(way));
            screen = openAndType(editor);
            leave(way);
            EXPECT_EQ(answerAlert("保存"), unsavedAlert());
            EXPECT_TRUE(UiTest::waitUntil([&] { return screen.isNull(); }));
            comeBack();
            EXPECT_TRUE(editor.stored());
        }
        EditorCatalog::selectFeature("首页");
        ++index;
    }
}

TEST_F(EditorLeaveGuardTest, AnEditorWithNothingNewLeavesWithoutAQuestion)
{
    for (const EditorCase& editor : EditorCatalog::cases()) {
        SCOPED_TRACE(editor.name.toStdString());
        editor.seed();
        editor.open(*this);
        QPointer<ViewController> screen = top();
        ASSERT_NE(screen.data(), nav()->rootViewController());
        EXPECT_FALSE(screen->hasUnsavedChanges());
        leave(Way::BackButton);
        EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
        EXPECT_TRUE(UiTest::waitUntil([&] { return screen.isNull(); }));
        EditorCatalog::selectFeature("首页");
    }
}

} // namespace
