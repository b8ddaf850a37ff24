/*
 * Checks the stores behind the to-do screens without opening any screen: the list of kinds, the
 * list of shortcuts and the mode of the voice button. Values go in either through a store's own
 * save, which tidies them, or as raw bytes written to the user defaults, which shows how the
 * reader treats data it did not write itself. The tests then read the lists back, look kinds up by
 * id and by title, and count the change notifications.
 */
#include "InvisibleCharacters.h"
#include "TodoTestSupport.h"
#include "todos/TodoKind.h"
#include "todos/TodoKindStore.h"
#include "todos/TodoShortcutStore.h"
#include "todos/TodoVoiceFabMode.h"

class TodoKindsAndShortcutsTest : public TodoTest {
protected:
    static QStringList ids(const QList<TodoKindItem>& items)
    {
        QStringList result;
        for (const TodoKindItem& item : items) {
            result << item.id;
        }
        return result;
    }
    // Writes past the stores' own save, so the bytes reach the reader without any trimming or
    // checking.
    static void store(const QString& key, const QByteArray& json) { UserDefaults::standard().setValue(key, json); }
};

TEST_F(TodoKindsAndShortcutsTest, NothingStoredGivesTheBuiltInLists)
{
    EXPECT_EQ(ids(TodoKindStore::all()), QStringList({"prepare", "markHomework", "collect", "notifyParent", "visit",
                                                      "meeting", "openClass", "duty", "other"}));
    EXPECT_EQ(TodoKindStore::all().first(), (TodoKindItem{"prepare", "备课", 0x2563EB}));
    const QList<TodoShortcut> shortcuts = TodoShortcutStore::all();
    ASSERT_EQ(shortcuts.size(), 8);
    EXPECT_EQ(shortcuts.first().title, "今晚批改作业");
    EXPECT_EQ(shortcuts.last().kindRaw, "duty");
    // The list is read a second time and compared whole, so ids made afresh on each read would
    // fail here.
    EXPECT_EQ(TodoShortcutStore::all(), shortcuts) << "ids stay the same within a run";
}

TEST_F(TodoKindsAndShortcutsTest, UnreadableOrEmptyKindListsFallBackToTheBuiltIns)
{
    // One bad entry discards the whole list. In the second case the 值日 entry is complete, but the
    // first has no colorHex, so the built-ins come back and not a list of one.
    const QList<QByteArray> stored{
        "[]",
        R"([{"id":"c_1","title":"社团"},{"id":"duty","title":"值日","colorHex":1}])",
        R"([{"id":"c_1","title":"社团","colorHex":"red"}])",
        "not json",
    };
    for (const QByteArray& json : stored) {
        store(TodoKindStore::storageKey, json);
        EXPECT_EQ(TodoKindStore::all(), TodoKindStore::builtIn()) << json.toStdString();
    }
    // Saving drops a kind whose id or title is blank after trimming. Both go here, and a list left
    // empty reads as the built-ins.
    TodoKindStore::save({{" ", "空", 1}, {"a", "  ", 2}});
    EXPECT_EQ(TodoKindStore::all(), TodoKindStore::builtIn());
}

TEST_F(TodoKindsAndShortcutsTest, SavingKindsTrimsAndKeepsTheFirstOfEqualIds)
{
    int posts = 0;
    NotificationCenter::shared().addObserver(TodoKindStore::didChange, observer.get(),
                                             [&](const QVariantMap&) { ++posts; });
    // Both " duty" and "duty " trim to "duty", so the first one wins with 巡查 and its colour, and
    // 值班 is dropped. Three kinds go in, two come out, and one notification is posted.
    TodoKindStore::save({{" duty", " 巡查 ", 0x123456}, {"duty ", "值班", 1}, {"c_9", "社团", 2}});
    EXPECT_EQ(TodoKindStore::all(),
              (QList<TodoKindItem>{{"duty", "巡查", 0x123456}, {"c_9", "社团", 2}}));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(TodoKinds::title(TodoKind::Duty), "巡查");
    EXPECT_EQ(TodoKindStore::title("prepare"), "备课") << "a built-in code removed from the list";
    // An id that is neither in the list nor built in takes the title and the grey of the kind
    // "other".
    EXPECT_EQ(TodoKindStore::title("c_gone"), "其他");
    EXPECT_EQ(TodoKindStore::tintHex("c_gone"), 0x6B7280u);
    EXPECT_EQ(TodoKindStore::idForTitle("社团"), "c_9");
    // The search by title looks at the current list only, so 备课 is not found here although
    // title("prepare") still knows it. Saving the built-ins makes it findable again.
    EXPECT_EQ(TodoKindStore::idForTitle("备课"), "other");
    TodoKindStore::save(TodoKindStore::builtIn());
    EXPECT_EQ(TodoKindStore::idForTitle("备课"), "prepare");
}

// A kind's title keeps no character that shows nothing, whether it was saved
// or written by a restored backup.
TEST_F(TodoKindsAndShortcutsTest, KindTitlesLoseTheCharactersThatDoNotShow)
{
    TodoKindStore::save({{"c_1", InvisibleCharacters::scattered("社团"), 1}});
    EXPECT_EQ(TodoKindStore::all(), (QList<TodoKindItem>{{"c_1", "社团", 1}}));
    store(TodoKindStore::storageKey,
          QStringLiteral(R"([{"id":"c_2","title":"\u200B会\u3164议","colorHex":2}])").toUtf8());
    EXPECT_EQ(TodoKindStore::all(), (QList<TodoKindItem>{{"c_2", "会议", 2}}));
    EXPECT_EQ(TodoKindStore::idForTitle("会议"), "c_2");
    // The title searched for is cleaned as well: the leading space and the invisible U+206A inside
    // it do not prevent the match.
    EXPECT_EQ(TodoKindStore::idForTitle(QString::fromUtf16(u" 会\u206A议")), "c_2");
}

TEST_F(TodoKindsAndShortcutsTest, ShortcutListsKeepAnEmptyChoiceAndDayTitlesReadNaturally)
{
    // An empty shortcut list is a choice that is kept, unlike an empty kind list, which brings the
    // built-ins back.
    TodoShortcutStore::save({});
    EXPECT_TRUE(TodoShortcutStore::all().isEmpty());
    store(TodoShortcutStore::storageKey, R"([{"id":"x","title":"t","kindRaw":"duty","days":1.5,"hour":8,)"
                                         R"("minute":0,"remindRaw":"atDue"}])");
    EXPECT_EQ(TodoShortcutStore::all().size(), 8) << "a fractional day count does not read";
    // Only seven days reads as a week; ten days, and even minus one, fall back to the plain count.
    const QList<std::pair<int, QString>> days{{0, "今天"}, {2, "后天"}, {6, "6天后"}, {7, "一周后"},
                                              {10, "10天后"}, {-1, "-1天后"}};
    for (const auto& [count, title] : days) {
        EXPECT_EQ(TodoShortcut::dayTitle(count), title);
    }
}

TEST_F(TodoKindsAndShortcutsTest, VoiceModeIsHoldOnlyWhenStoredExactly)
{
    // The stored word is matched with its case, so "Hold" is not "hold" and the mode stays Tap.
    UserDefaults::standard().setValue(TodoVoiceFabModes::storageKey, QStringLiteral("Hold"));
    EXPECT_EQ(TodoVoiceFabModes::current(), TodoVoiceFabMode::Tap);
    int posts = 0;
    NotificationCenter::shared().addObserver(TodoVoiceFabModes::didChange, observer.get(),
                                             [&](const QVariantMap&) { ++posts; });
    // Setting the mode that is already set still posts, which is why two calls give two posts.
    TodoVoiceFabModes::setCurrent(TodoVoiceFabMode::Hold);
    TodoVoiceFabModes::setCurrent(TodoVoiceFabMode::Hold);
    EXPECT_EQ(TodoVoiceFabModes::current(), TodoVoiceFabMode::Hold);
    EXPECT_EQ(UserDefaults::standard().string(TodoVoiceFabModes::storageKey), "hold");
    EXPECT_EQ(posts, 2);
}
