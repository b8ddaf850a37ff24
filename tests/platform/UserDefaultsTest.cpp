/*
 * Stores values in UserDefaults, has them reloaded and checks what comes back. The two suites,
 * standard() and appGroup(), are told apart by using one key in both.
 */
#include "KivoraTest.h"
#include "platform/UserDefaults.h"

class UserDefaultsTest : public KivoraTest {};

TEST_F(UserDefaultsTest, ValuesKeepTheirTypeAcrossARestart)
{
    auto& defaults = UserDefaults::standard();
    QVariantMap nested{{"a", QVariantList{1, "x", true}}, {"b", QVariantMap{{"c", 2.5}}}};
    defaults.setValue("kivora.flag", true);
    defaults.setValue("kivora.empty", QVariantList());
    // A list of one must come back as a list, and the empty one above as present and still a list.
    defaults.setValue("kivora.one", QStringList{"only"});
    defaults.setValue("kivora.nested", nested);
    defaults.setValue("kivora.text", "班级");
    defaults.setValue("kivora.number", 42);

    // Stands in for the restart: the checks below read what was stored, through the same
    // reference.
    UserDefaults::reloadAll();

    EXPECT_EQ(defaults.value("kivora.flag").typeId(), QMetaType::Bool);
    EXPECT_TRUE(defaults.boolValue("kivora.flag"));
    EXPECT_TRUE(defaults.contains("kivora.empty"));
    EXPECT_EQ(defaults.value("kivora.empty").typeId(), QMetaType::QVariantList);
    EXPECT_TRUE(defaults.stringList("kivora.empty").isEmpty());
    EXPECT_FALSE(defaults.contains("kivora.absent"));
    EXPECT_FALSE(defaults.value("kivora.absent").isValid());
    EXPECT_EQ(defaults.stringList("kivora.one"), QStringList{"only"});
    EXPECT_EQ(defaults.dictionary("kivora.nested"), nested);
    EXPECT_EQ(defaults.string("kivora.text"), "班级");
    EXPECT_EQ(defaults.integer("kivora.number"), 42);
}

TEST_F(UserDefaultsTest, SuitesAreSeparateAndRemoveForgets)
{
    UserDefaults::standard().setValue("k", "standard");
    UserDefaults::appGroup().setValue("k", "group");
    // Removed before the reload, so the key must stay gone afterwards, while the group's value
    // under the same key remains.
    UserDefaults::standard().remove("k");
    UserDefaults::reloadAll();
    EXPECT_FALSE(UserDefaults::standard().contains("k"));
    EXPECT_EQ(UserDefaults::appGroup().string("k"), "group");
}
