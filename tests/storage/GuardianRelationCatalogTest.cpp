/*
 * Checks how a guardian's relation is turned from text into a raw value, shown under a title and
 * offered in the picker. A relation is either a builtin code or free text that serves as its own
 * title. The catalog keeps the custom ones: match and remember add unknown text as a side effect,
 * and addCustom does so after validating it, so the picker list grows with use.
 */
#include "storage/GuardianRelationCatalog.h"
#include "storage/StudentStoreError.h"
#include "CatalogTestSupport.h"

#include <gtest/gtest.h>

class GuardianRelationCatalogTest : public CatalogTest {};

namespace {

QStringList raws(const QList<GuardianRelation>& relations)
{
    QStringList result;
    for (const GuardianRelation& relation : relations) {
        result.append(relation.rawValue());
    }
    return result;
}

const QStringList kBuiltinRaws{"father",
                               "mother",
                               "grandfather",
                               "grandmother",
                               "maternalGrandfather",
                               "maternalGrandmother",
                               "other"};

} // namespace

TEST_F(GuardianRelationCatalogTest, RelationValueTrimsWithTwoFallbacks)
{
    // Trimming applies in each route, but blank input differs: the constructor and fromJson fall
    // back to father, while fromRawValue returns no value, so a caller can tell that nothing was
    // given.
    EXPECT_EQ(GuardianRelation(" 舅舅 ").rawValue(), "舅舅");
    EXPECT_EQ(GuardianRelation(" \n"), GuardianRelation::father());
    EXPECT_EQ(GuardianRelation::fromRawValue(" \n"), std::nullopt);
    EXPECT_EQ(GuardianRelation::fromRawValue(" mother "), GuardianRelation::mother());
    EXPECT_EQ(GuardianRelation::fromJson(QJsonValue("")), GuardianRelation::father());
    EXPECT_EQ(raws(GuardianRelation::builtins()), kBuiltinRaws);
}

TEST_F(GuardianRelationCatalogTest, TitlesOfCodesIncludingOlderSpellings)
{
    // Lookup is by exact code: " mother" with its leading blank is not recognised and comes back
    // unchanged, as any unknown text does. Underscore spellings share the title of the newer code.
    const struct {
        const char* raw;
        const char* title;
    } cases[] = {
        {"father", "父亲"},
        {"maternalGrandfather", "外祖父"},
        {"maternal_grandfather", "外祖父"},
        {"maternal_grandmother", "外祖母"},
        {"other", "其他监护人"},
        {"", "父亲"},
        {"舅舅", "舅舅"},
        {" mother", " mother"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GuardianRelationCatalog::title(QString::fromUtf8(c.raw)), QString::fromUtf8(c.title)) << c.raw;
    }
}

TEST_F(GuardianRelationCatalogTest, MatchesTitlesAndCodes)
{
    // Matching trims first, then accepts titles as well as codes. An underscore spelling is kept
    // as it is and not rewritten to the newer code.
    const struct {
        const char* text;
        const char* raw;
    } cases[] = {
        {"母亲", "mother"},
        {" mother ", "mother"},
        {"外祖母", "maternalGrandmother"},
        {"外祖父", "maternalGrandfather"},
        {"maternal_grandfather", "maternal_grandfather"},
        {"其他监护人", "other"},
        {"  ", "father"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GuardianRelationCatalog::match(QString::fromUtf8(c.text)).rawValue(), QString::fromUtf8(c.raw))
            << c.text;
    }
    // None of the texts matched above counts as custom, not even the underscore spelling, so the
    // picker still has just the builtins.
    EXPECT_EQ(raws(GuardianRelationCatalog::pickerRelations()), kBuiltinRaws);
}

TEST_F(GuardianRelationCatalogTest, CustomRelationsAreRememberedOnceInOrder)
{
    EXPECT_EQ(GuardianRelationCatalog::match("舅舅").rawValue(), "舅舅");
    // The same name with a leading blank must not become a second entry.
    GuardianRelationCatalog::match(" 舅舅");
    GuardianRelationCatalog::remember("姑姑");
    // Known older spellings and blank text are both ignored by remember.
    GuardianRelationCatalog::remember("maternal_grandmother");
    GuardianRelationCatalog::remember(" ");
    EXPECT_EQ(raws(GuardianRelationCatalog::pickerRelations()), kBuiltinRaws + QStringList({"舅舅", "姑姑"}));
}

TEST_F(GuardianRelationCatalogTest, AddCustomValidatesTheName)
{
    // The title of a builtin yields that builtin and adds no entry, so the size stays 7.
    EXPECT_EQ(GuardianRelationCatalog::addCustom(" 其他监护人 "), GuardianRelation::other());
    EXPECT_EQ(GuardianRelationCatalog::pickerRelations().size(), 7);
    EXPECT_EQ(GuardianRelationCatalog::addCustom("干妈").rawValue(), "干妈");
    EXPECT_EQ(GuardianRelationCatalog::pickerRelations().size(), 8);

    expectInvalid([] { GuardianRelationCatalog::addCustom(" \n "); }, "请填写监护人类型");
    expectInvalid([] { GuardianRelationCatalog::addCustom(QString(21, QChar(u'亲'))); }, "类型名称请控制在 20 字以内");
    // Twenty letters with combining marks are twenty characters.
    QString twenty;
    // This builds 40 UTF-16 units, so a limit that counted QString units would refuse it.
    for (int i = 0; i < 20; ++i) {
        twenty += QString::fromUtf16(u"e\u0301");
    }
    EXPECT_EQ(GuardianRelationCatalog::addCustom(twenty).rawValue(), twenty);
}
