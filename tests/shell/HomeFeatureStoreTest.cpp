/*
 * Checks how the home page's feature preferences are stored, repaired on reading and announced.
 * The tests either put raw JSON under the store's key in UserDefaults or go through the store's
 * own setters, then read the result back through prefs(), visibleItems() and hiddenItems().
 * Expected lists are built from the catalogue, so they follow its order. In the id lists a
 * trailing "-" marks a hidden feature, which lets one comparison cover order and visibility
 * together.
 */
#include "KivoraTest.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "shell/HomeFeatureStore.h"

#include <QObject>

namespace {

class HomeFeatureStoreTest : public KivoraTest {
protected:
    // Writes past save(), so malformed JSON, duplicates and unknown ids reach prefs() exactly as
    // given.
    static void storeRaw(const QByteArray& json)
    {
        UserDefaults::standard().setValue(HomeFeatureStore::storageKey, json);
    }

    static QStringList ids(const QList<HomeFeaturePref>& prefs)
    {
        QStringList list;
        for (const auto& pref : prefs) {
            list << pref.id + (pref.visible ? "" : "-");
        }
        return list;
    }

    // The tail that prefs() must append, in catalogue order, after the stored ids in `skipped`;
    // with an empty list it is the full default order.
    static QStringList catalogIdsExcept(const QStringList& skipped)
    {
        QStringList list;
        for (const auto& feature : HomeFeatureStore::catalog()) {
            if (!skipped.contains(feature.id)) {
                list << feature.id;
            }
        }
        return list;
    }
};

TEST_F(HomeFeatureStoreTest, CatalogHoldsFifteenModulesInDisplayOrder)
{
    const auto& catalog = HomeFeatureStore::catalog();
    ASSERT_EQ(catalog.size(), 15);
    EXPECT_EQ(catalog.first().title, "工作留痕");
    EXPECT_EQ(catalog.last().id, "students");
    EXPECT_EQ(catalog.last().title, "学生管理");
    EXPECT_EQ(HomeFeatureStore::feature("seating")->fgHex, 0x2563EBu);
    EXPECT_FALSE(HomeFeatureStore::feature("todo").has_value());
}

TEST_F(HomeFeatureStoreTest, UnreadableStoredValuesFallBackToDefaults)
{
    // Given nothing, an empty array, an entry missing "visible", or a non-array
    const QList<std::optional<QByteArray>> cases = {
        std::nullopt, QByteArray("[]"), QByteArray(R"([{"id":"worklog"}])"), QByteArray(R"({"id":"x"})"),
        QByteArray("not json")};
    for (const auto& raw : cases) {
        if (raw) {
            storeRaw(*raw);
        } else {
            UserDefaults::standard().remove(HomeFeatureStore::storageKey);
        }
        // No expected id carries a "-", so falling back means catalogue order with everything
        // visible. The one entry without "visible" discards the whole array rather than just
        // itself.
        EXPECT_EQ(ids(HomeFeatureStore::prefs()), catalogIdsExcept({})) << raw.value_or("none").constData();
    }
}

TEST_F(HomeFeatureStoreTest, DuplicateAndUnknownIdsAreDroppedAndMissingModulesAppendedVisible)
{
    // The first of two entries with the same id wins, so "students" stays hidden although the
    // second says visible. One stored id is kept, 14 are appended, and the total is again 15.
    storeRaw(R"([{"id":"students","visible":false},{"id":"students","visible":true},)"
             R"({"id":"nonsense","visible":true,"extra":1}])");
    const auto prefs = HomeFeatureStore::prefs();
    EXPECT_EQ(ids(prefs), QStringList{"students-"} + catalogIdsExcept({"students"}));
    EXPECT_TRUE(HomeFeatureStore::visibleItems().size() == 14);
    ASSERT_EQ(HomeFeatureStore::hiddenItems().size(), 1);
    EXPECT_EQ(HomeFeatureStore::hiddenItems().first().title, "学生管理");
}

TEST_F(HomeFeatureStoreTest, ApplyVisibleOrderKeepsHiddenModulesAfterTheDraggedOnes)
{
    HomeFeatureStore::setVisible("comments", false);
    HomeFeatureStore::applyVisibleOrder({"grades", "worklog"});
    const QByteArray stored = UserDefaults::standard().value(HomeFeatureStore::storageKey).toByteArray();
    // Only three entries are written: the two dragged ones, then the hidden one. The other 12
    // modules are not stored at all; prefs() puts them back, visible, when it reads.
    EXPECT_EQ(stored, R"([{"id":"grades","visible":true},{"id":"worklog","visible":true},)"
                      R"({"id":"comments","visible":false}])");
    EXPECT_EQ(ids(HomeFeatureStore::prefs()),
              QStringList({"grades", "worklog", "comments-"}) + catalogIdsExcept({"grades", "worklog", "comments"}));
}

TEST_F(HomeFeatureStoreTest, SavingPostsEveryTimeAndUnknownIdsChangeNothing)
{
    QObject context;
    int posts = 0;
    NotificationCenter::shared().addObserver(HomeFeatureStore::didChange, &context,
                                             [&](const QVariantMap&) { ++posts; });
    // An unknown id must neither post nor create the key, otherwise the defaults would be frozen
    // into storage by a call that changed nothing.
    HomeFeatureStore::setVisible("nonsense", false);
    EXPECT_EQ(posts, 0);
    EXPECT_FALSE(UserDefaults::standard().contains(HomeFeatureStore::storageKey));

    const auto prefs = HomeFeatureStore::prefs();
    // The second save stores the same list again and still posts, so observers can't take a post
    // as proof of a difference.
    HomeFeatureStore::save(prefs);
    HomeFeatureStore::save(prefs);
    EXPECT_EQ(posts, 2);

    for (const auto& feature : HomeFeatureStore::catalog()) {
        HomeFeatureStore::setVisible(feature.id, false);
    }
    EXPECT_TRUE(HomeFeatureStore::visibleItems().isEmpty());
    EXPECT_EQ(HomeFeatureStore::hiddenItems().size(), 15);
}

} // namespace
