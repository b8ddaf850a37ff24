/*
 * Covers three kinds of choices kept in UserDefaults: sheet columns for students and grades,
 * sections of the student archive, and import subjects per class. The tests write a choice through
 * the store or straight under its key, often reload UserDefaults as a restart would, and read the
 * effective selection back. What a missing, empty or malformed value means differs between the
 * three stores, and the tests pin each case down. Custom columns come from a listing installed by
 * the fixture, while the stored list holds only their "custom:" tokens.
 */
#include "storage/SheetColumnStore.h"

#include "KivoraTest.h"
#include "platform/KivoraError.h"
#include "platform/UserDefaults.h"
#include "storage/CustomColumnSource.h"
#include "storage/GradeImportSubjectStore.h"
#include "storage/StudentArchiveExportPref.h"

#include <QDate>

namespace {

const QString studentKey = QStringLiteral("kivora.sheet.columns.student");
const QString gradeKey = QStringLiteral("kivora.sheet.columns.grade");

class SheetColumnStoreTest : public KivoraTest {
protected:
    void SetUp() override
    {
        KivoraTest::SetUp();
        // The callback reads the member when it is called and holds this, so TearDown() has to
        // uninstall it before the fixture is destroyed.
        CustomColumnSource::install({.list = [this] { return columns; }});
    }
    void TearDown() override
    {
        CustomColumnSource::uninstall();
        KivoraTest::TearDown();
    }

    // Reloads the stored defaults, so later reads cannot rest on values held only in memory.
    static void restart() { UserDefaults::reloadAll(); }
    static QVariant stored(const QString& key) { return UserDefaults::standard().value(key); }

    QList<CustomColumnSource::Column> columns{{"c1", "兴趣小组"}, {"c2", "特长"}};
};

TEST_F(SheetColumnStoreTest, CataloguesAndDefaults)
{
    EXPECT_EQ(SheetColumnKind(SheetColumnKind::Student).catalog().size(), 27);
    EXPECT_EQ(SheetColumnKind(SheetColumnKind::Grade).catalog().size(), 11);
    EXPECT_EQ(SheetColumnKind(SheetColumnKind::Student).requiredIds(), QStringList({"姓名", "学号"}));
    EXPECT_EQ(SheetColumnKind(SheetColumnKind::Grade).requiredIds(), QStringList({"学号", "姓名", "分数"}));
    EXPECT_EQ(SheetColumnKind(SheetColumnKind::Student).catalog().last(),
              (SheetColumn{"宠物", "仅导出，物种·成长阶段", false}));

    const auto studentSample = SheetColumnKind(SheetColumnKind::Student).exampleRow();
    EXPECT_EQ(studentSample.size(), 27);
    EXPECT_EQ(studentSample.value("家长电话"), "13800000001");
    EXPECT_EQ(studentSample.value("身份证号"), "");
    const auto gradeSample = SheetColumnKind(SheetColumnKind::Grade).exampleRow();
    EXPECT_EQ(gradeSample.size(), 11);
    EXPECT_EQ(gradeSample.value("日期"), QDate::currentDate().toString("yyyy-MM-dd"));

    // Nothing stored: catalogue order, not the order of the defaults.
    EXPECT_EQ(SheetColumnStore::selectedIds(SheetColumnKind::Student),
              QStringList({"姓名", "学号", "性别", "家长姓名", "家长电话"}));
    EXPECT_EQ(SheetColumnStore::selectedIds(SheetColumnKind::Grade),
              QStringList({"学号", "姓名", "分数", "考试名称", "科目", "类型", "日期", "满分"}));
    EXPECT_FALSE(SheetColumnStore::isCustomOn("c1"));
}

TEST_F(SheetColumnStoreTest, StoredEmptyListKeepsOnlyRequiredColumnsAcrossARestart)
{
    // A stored empty list is a choice of its own, unlike a missing key, so the defaults do not
    // come back; only the required columns are added when reading.
    UserDefaults::standard().setValue(studentKey, QStringList());
    UserDefaults::standard().setValue(gradeKey, QStringList());
    restart();
    EXPECT_EQ(SheetColumnStore::selectedIds(SheetColumnKind::Student), QStringList({"姓名", "学号"}));
    EXPECT_EQ(SheetColumnStore::selectedIds(SheetColumnKind::Grade), QStringList({"学号", "姓名", "分数"}));
}

TEST_F(SheetColumnStoreTest, StoredValueOfTheWrongTypeReadsAsDefaults)
{
    // One element of the wrong type spoils the whole list: the valid name beside the 3 is not used
    // on its own.
    for (const QVariant& bad : {QVariant("姓名"), QVariant(QVariantList{"姓名", 3}), QVariant(7)}) {
        UserDefaults::standard().setValue(studentKey, bad);
        EXPECT_EQ(SheetColumnStore::selectedIds(SheetColumnKind::Student),
                  QStringList({"姓名", "学号", "性别", "家长姓名", "家长电话"}));
    }
}

TEST_F(SheetColumnStoreTest, RequiredAndUnknownColumnsCannotBeSwitched)
{
    // The stored list lacks the required columns. The calls below leave it exactly so, and
    // selectedIds() adds them in catalogue order.
    UserDefaults::standard().setValue(gradeKey, QStringList{"日期"});
    for (const char* id : {"学号", "姓名", "分数", "不存在"}) {
        SheetColumnStore::set(id, false, SheetColumnKind::Grade);
    }
    SheetColumnStore::set("不存在", true, SheetColumnKind::Grade);
    EXPECT_EQ(stored(gradeKey).toStringList(), QStringList{"日期"});
    EXPECT_EQ(SheetColumnStore::selectedIds(SheetColumnKind::Grade),
              QStringList({"学号", "姓名", "分数", "日期"}));
}

TEST_F(SheetColumnStoreTest, BuiltInAndCustomSwitchesKeepEachOther)
{
    // Given a never-written key, switching a custom column on writes the
    // default built-in choice in catalogue order and the token.
    SheetColumnStore::setCustom("c2", true);
    restart();
    // The type is checked as well as the content, because the list comes back from a reload as a
    // list of variants and not as a QStringList.
    EXPECT_EQ(stored(studentKey).typeId(), QMetaType::QVariantList);
    EXPECT_EQ(stored(studentKey).toStringList(),
              QStringList({"姓名", "学号", "性别", "家长姓名", "家长电话", "custom:c2"}));

    SheetColumnStore::set("性别", false, SheetColumnKind::Student);
    SheetColumnStore::set("宠物", true, SheetColumnKind::Student);
    EXPECT_TRUE(SheetColumnStore::isCustomOn("c2"));
    // The selection shows the custom column by its title, while the stored list keeps the token
    // custom:c2.
    EXPECT_EQ(SheetColumnStore::selectedIds(SheetColumnKind::Student),
              QStringList({"姓名", "学号", "家长姓名", "家长电话", "宠物", "特长"}));

    SheetColumnStore::setCustom("c2", true); // already on: no duplicate
    SheetColumnStore::setCustom("c1", true);
    SheetColumnStore::setCustom("c2", false);
    // c1 is stored once and the token of c2 is gone; the built-in choices made above are
    // unchanged.
    EXPECT_EQ(stored(studentKey).toStringList(),
              QStringList({"姓名", "学号", "家长姓名", "家长电话", "宠物", "custom:c1"}));
}

TEST_F(SheetColumnStoreTest, CustomColumnsFollowTheStoreOrderAfterEveryBuiltInColumn)
{
    const QStringList everyBuiltIn = SheetColumnKind(SheetColumnKind::Student).catalogIds();
    // The tokens are stored in the order c2, gone, c1. The listing puts c1 before c2 and knows no
    // "gone", which is therefore left out of the result.
    SheetColumnStore::persist(SheetColumnKind::Student, everyBuiltIn,
                              QStringList{"custom:c2", "custom:gone", "custom:c1"});
    const QStringList ids = SheetColumnStore::selectedIds(SheetColumnKind::Student);
    // The catalogue has 27 columns, so position 25 starts at its last two, followed by the custom
    // ones.
    EXPECT_EQ(ids.mid(25), QStringList({"段位", "宠物", "兴趣小组", "特长"}));

    // Restoring the defaults keeps the custom tokens.
    SheetColumnStore::persist(SheetColumnKind::Student,
                              SheetColumnKind(SheetColumnKind::Student).defaultIds());
    EXPECT_EQ(SheetColumnStore::selectedIds(SheetColumnKind::Student),
              QStringList({"姓名", "学号", "性别", "家长姓名", "家长电话", "兴趣小组", "特长"}));

    // A listing that fails counts as no custom columns.
    CustomColumnSource::install(
        {.list = []() -> QList<CustomColumnSource::Column> { throw KivoraError("请先创建班级"); }});
    // Only the five default columns remain; the exception from the listing does not reach the
    // caller.
    EXPECT_EQ(SheetColumnStore::selectedIds(SheetColumnKind::Student).size(), 5);
}

TEST_F(SheetColumnStoreTest, ArchiveSections)
{
    using S = StudentExportSection;
    // With nothing stored, all eight sections are selected.
    EXPECT_EQ(StudentArchiveExportPref::selected().size(), 8u);
    // Valid numbers run from 0 to 7; 9 and -1 are dropped and a repeated 7 counts once. An element
    // that is not an integer empties the whole selection, so the 1 beside "2" is lost too. Unlike
    // the column lists, a malformed value gives an empty set and not the defaults.
    const struct {
        QVariant stored;
        std::set<S> expected;
    } cases[] = {
        {QVariantList{0, 3, 9}, {S::Basic, S::Scores}},
        {QVariantList{7, -1, 7}, {S::Residence}},
        {QVariantList{1, "2"}, {}},
        {QVariantList{2.5}, {}},
        {QVariant("0"), {}},
        {QVariantList{}, {}},
    };
    for (const auto& c : cases) {
        UserDefaults::standard().setValue(StudentArchiveExportPref::key, c.stored);
        restart();
        EXPECT_EQ(StudentArchiveExportPref::selected(), c.expected) << c.stored.toString().toStdString();
    }
}

} // namespace

namespace {

class GradeImportSubjectStoreTest : public KivoraTest {};

TEST_F(GradeImportSubjectStoreTest, SubjectsPerClassWithCoreDefaults)
{
    // Without a current class, the key ends in the bare dot to which the class id is otherwise
    // appended.
    EXPECT_EQ(GradeImportSubjectStore::key(), "kivora.grade.importSubjects.v2.");
    EXPECT_EQ(GradeImportSubjectStore::defaultCodes(SchoolStage::Primary),
              QStringList({"chinese", "math", "english", "science"}));
    // No stage chosen for the class reads as all, which offers the junior core.
    const QStringList junior = GradeImportSubjectStore::defaultCodes(SchoolStage::Junior);
    EXPECT_EQ(junior.size(), 9);
    EXPECT_EQ(GradeImportSubjectStore::selectedCodes(), junior);

    // Changing the current class changes the key, so each class has its own choice.
    UserDefaults::standard().setValue("kivora.current_class_id", "k1");
    EXPECT_EQ(GradeImportSubjectStore::key(), "kivora.grade.importSubjects.v2.k1");
    GradeImportSubjectStore::save({"physics", "math"});
    UserDefaults::reloadAll();
    // The codes come back in the order they were saved, not in catalogue order.
    EXPECT_EQ(GradeImportSubjectStore::selectedCodes(), QStringList({"physics", "math"}));
    // An empty list is written, as the next check shows, but reads as the defaults. For the sheet
    // columns an empty list is instead respected.
    GradeImportSubjectStore::save({});
    EXPECT_TRUE(UserDefaults::standard().contains(GradeImportSubjectStore::key()));
    EXPECT_EQ(GradeImportSubjectStore::selectedCodes(), junior);
}

} // namespace
