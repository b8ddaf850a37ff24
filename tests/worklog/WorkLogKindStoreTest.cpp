/*
 * Checks how the list of work-log kinds is read, cleaned, saved and extended. Each test puts a
 * list in place, through save() or as raw JSON under the storage key, and reads it back through
 * all() or the lookups by id and title. A record can outlive its kind and a stored list can be
 * damaged, so the fallbacks are tested as closely as the plain path. A save also tells observers,
 * those of the kinds before those of the records.
 */
#include "WorkLogTestSupport.h"
#include "platform/UserDefaults.h"
#include "worklog/WorkLogKindStore.h"

#include <QRegularExpression>

class WorkLogKindStoreTest : public WorkLogTest {
protected:
    static QStringList ids(const QList<WorkLogKindItem>& items)
    {
        QStringList result;
        for (const WorkLogKindItem& item : items) {
            result << item.id;
        }
        return result;
    }
};

TEST_F(WorkLogKindStoreTest, NothingStoredGivesTheEightBuiltIns)
{
    EXPECT_EQ(ids(WorkLogKindStore::all()), QStringList({"homeVisit", "parentTalk", "classMeeting", "activity",
                                                         "meeting", "dutyGuard", "paperwork", "other"}));
    EXPECT_EQ(WorkLogKindStore::all().first(), (WorkLogKindItem{"homeVisit", "家访/约谈", 0x0D9488}));
    EXPECT_EQ(WorkLogKindStore::title("meeting"), "教研/会议");
}

TEST_F(WorkLogKindStoreTest, DeletedAndUnknownIdsFallBackToBuiltInThenOther)
{
    QList<WorkLogKindItem> kinds = WorkLogKindStore::builtIn();
    // Positions follow the built-in order: index 6 is paperwork and index 0, edited next, is
    // homeVisit.
    kinds.removeAt(6); // paperwork
    kinds[0].title = "家访";
    kinds[0].colorHex = 0x123456;
    WorkLogKindStore::save(kinds);

    EXPECT_EQ(WorkLogKindStore::title("homeVisit"), "家访");
    EXPECT_EQ(WorkLogKindStore::tintHex("homeVisit"), 0x123456u);
    // The saved list no longer has paperwork, yet its built-in title and colour still answer, so
    // records of that kind stay readable. An id found in neither list takes the title and colour
    // of other.
    EXPECT_EQ(WorkLogKindStore::title("paperwork"), "材料事务");
    EXPECT_EQ(WorkLogKindStore::tint("paperwork"), QColor("#64748B"));
    EXPECT_EQ(WorkLogKindStore::title("w_0123456789ab"), "其他");
    EXPECT_EQ(WorkLogKindStore::tint("w_0123456789ab"), QColor("#6B7280"));
    EXPECT_EQ(WorkLogKindStore::idForTitle("家访"), "homeVisit");
    // The rename hides the built-in title: the old text matches no kind now and gives other.
    EXPECT_EQ(WorkLogKindStore::idForTitle("家访/约谈"), "other");
}

TEST_F(WorkLogKindStoreTest, SaveCleansTheListAndAnnouncesKindsThenRecords)
{
    QStringList posts;
    NotificationCenter::shared().addObserver(WorkLogKindStore::didChange, observer.get(),
                                             [&](const QVariantMap&) { posts << "kinds"; });
    NotificationCenter::shared().addObserver(StoreNotifications::workLogDidChange, observer.get(),
                                             [&](const QVariantMap&) { posts << "records"; });

    // Four items go in and two come out. The first is trimmed to w_1, the second repeats that id
    // and is dropped, and the third has only white space for a title.
    WorkLogKindStore::save({{" w_1 ", " 课后辅导 ", 7}, {"w_1", "重复", 8}, {"w_2", " \n", 9}, {"other", "其他", 1}});
    EXPECT_EQ(WorkLogKindStore::all(), (QList<WorkLogKindItem>{{"w_1", "课后辅导", 7}, {"other", "其他", 1}}));
    EXPECT_EQ(posts, QStringList({"kinds", "records"}));

    WorkLogKindStore::save({});
    EXPECT_EQ(WorkLogKindStore::all(), WorkLogKindStore::builtIn());
    EXPECT_TRUE(UserDefaults::standard().value(WorkLogKindStore::storageKey).isValid())
        << "an empty list stores the built-in one";
}

TEST_F(WorkLogKindStoreTest, UnreadableOrEmptyStoredListsReadAsTheBuiltIns)
{
    // The last two are valid arrays, but their one item lacks a colour or has a negative one,
    // which leaves no usable kind.
    for (const QByteArray& json : {QByteArray("[]"), QByteArray("{}"), QByteArray("not json"),
                                  QByteArray(R"([{"id":"w_1","title":"社团"}])"),
                                  QByteArray(R"([{"id":"w_1","title":"社团","colorHex":-1}])")}) {
        UserDefaults::standard().setValue(WorkLogKindStore::storageKey, json);
        EXPECT_EQ(WorkLogKindStore::all(), WorkLogKindStore::builtIn()) << json.toStdString();
    }
}

TEST_F(WorkLogKindStoreTest, NewKindsGetAFreshIdAndTheNextPaletteColour)
{
    QList<WorkLogKindItem> kinds = WorkLogKindStore::all();
    const QRegularExpression idForm(QStringLiteral("^w_[0-9a-f]{12}$"));
    QList<quint32> colours;
    for (int i = 0; i < 3; ++i) {
        const WorkLogKindItem added = WorkLogKindStore::newItem(QStringLiteral("自定%1").arg(i));
        EXPECT_TRUE(idForm.match(added.id).hasMatch()) << added.id;
        colours << added.colorHex;
        kinds << added;
        // newItem() is given only a title, so the grown list is saved before the next one is asked
        // for. The third colour expected, 0x0D9488, is also that of homeVisit: colours come round
        // again and need not be unique.
        WorkLogKindStore::save(kinds);
    }
    EXPECT_EQ(colours, (QList<quint32>{0xDB2777, 0xDC2626, 0x0D9488}));
}
