/*
 * Checks the guardian card from both ends: which relation it shows and offers for a stored record,
 * and which record makeRecord gives back after the fields are changed. Relations that are not
 * built in are shared between cards, so one that is added or merely stored turns up in the options
 * of others. The card also carries a position that counts from 0, while its badge counts from 1.
 */
#include "ui_kit/GuardianEditorView.h"

#include "FormTestSupport.h"
#include "storage/GuardianRecord.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"

#include <QLabel>

namespace {

// The options are compared as whole lists, so the order counts here, and a custom relation is
// expected after these.
const QStringList kBuiltinTitles{"父亲", "母亲", "祖父", "祖母", "外祖父", "外祖母", "其他监护人"};
const QString kPromptPlaceholder = QStringLiteral("例如：叔叔 / 姑姑 / 继父");

// Only the relation is replaced; the id and the other fields stay as blank made them. A known code
// such as mother and a free name such as 叔叔 both go in as plain text.
GuardianRecord recordWith(const QString& relation, int sortOrder = 0)
{
    GuardianRecord record = GuardianRecord::blank(QStringLiteral("student-1"), sortOrder);
    record.relation = GuardianRelation(relation);
    return record;
}

} // namespace

class GuardianEditorViewTest : public FormTest {
protected:
    GuardianEditorView* card(const GuardianRecord& record, bool canDelete = false)
    {
        return place(new GuardianEditorView(record, canDelete));
    }
    static QStringList options(GuardianEditorView* view) { return view->relationField()->options(); }
    static QString shown(GuardianEditorView* view) { return view->relationField()->selectedValue(); }
    static QString badge(GuardianEditorView* view)
    {
        return view->findChild<QLabel*>("guardianBadge")->text();
    }
    static void tapAdd(GuardianEditorView* view)
    {
        QTest::mouseClick(view->findChild<QPushButton*>("guardianAddRelationButton"), Qt::LeftButton);
    }
};

TEST_F(GuardianEditorViewTest, StoredCodeShowsItsTitleAndReadsBackAsThatRelation)
{
    // Two spellings of one code, with an underscore and in camel case, have to end at the same
    // relation.
    for (const QString& code :
         {QStringLiteral("maternal_grandfather"), QStringLiteral("maternalGrandfather")}) {
        GuardianEditorView* view = card(recordWith(code));
        EXPECT_EQ(shown(view), "外祖父") << code.toStdString();
        EXPECT_EQ(options(view), kBuiltinTitles);
        EXPECT_EQ(view->makeRecord("student-1").relation, GuardianRelation::maternalGrandfather());
    }
}

TEST_F(GuardianEditorViewTest, CustomRelationIsOfferedByLaterCardsToo)
{
    // No prompt is used here: opening a card on a record with an unlisted relation is enough to
    // make it an option, for the next card as well.
    GuardianEditorView* uncle = card(recordWith("叔叔"));
    EXPECT_EQ(options(uncle), kBuiltinTitles + QStringList{"叔叔"});
    EXPECT_EQ(shown(uncle), "叔叔");
    GuardianEditorView* later = card(GuardianRecord::blank("student-1", 1));
    EXPECT_EQ(options(later), kBuiltinTitles + QStringList{"叔叔"});
    EXPECT_EQ(shown(later), "父亲");
}

TEST_F(GuardianEditorViewTest, ReadsBackTypedFieldsTrimmedWithItsIdAndPosition)
{
    // Counting from 0, a position of -1 would put 0 on the badge. It shows 1 instead, while
    // sortOrder still gives back -1.
    GuardianRecord stored = recordWith("mother", -1);
    GuardianEditorView* view = card(stored);
    EXPECT_EQ(badge(view), "1");
    EXPECT_EQ(view->sortOrder(), -1);
    typeInto(view->nameField()->textField(), "  王芳 ");
    typeInto(view->phoneField()->textField(), " 13800000000 ");
    pick(view->relationField()->desktopBox(), "外祖母");

    // The record was made for student-1. The id handed to makeRecord takes its place, while
    // localId stays that of the stored record, so an edit does not turn into a new guardian.
    const GuardianRecord read = view->makeRecord("student-9");
    EXPECT_EQ(read.localId, stored.localId);
    EXPECT_EQ(read.studentLocalId, "student-9");
    EXPECT_EQ(read.name, "王芳");
    EXPECT_EQ(read.phone, "13800000000");
    EXPECT_EQ(read.relation, GuardianRelation::maternalGrandmother());

    GuardianEditorView* blank = card(GuardianRecord::blank("student-9", 2));
    EXPECT_EQ(badge(blank), "3");
    const GuardianRecord untouched = blank->makeRecord("student-9");
    EXPECT_EQ(untouched.name, "");
    // A card nobody touched still reads back with a relation, the one a blank record starts with.
    EXPECT_EQ(untouched.relation, GuardianRelation::father());
}

TEST_F(GuardianEditorViewTest, SetIndexNumbersTheBadgeAndShowsDeleteOnlyWhenAllowed)
{
    GuardianEditorView* view = card(recordWith("father"), true);
    auto* remove = view->findChild<QPushButton*>("guardianDeleteButton");
    int deletes = 0;
    view->onDelete = [&] { ++deletes; };
    // The click only reports through onDelete. The card itself stays, and the steps below go on
    // using it.
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(deletes, 1);

    view->setIndex(0, false);
    // isHidden asks for the button's own state, so the answer does not depend on whether the
    // window is on the screen.
    EXPECT_TRUE(remove->isHidden());
    EXPECT_FALSE(remove->isEnabled());
    // The index counts from 0, so 1 gives badge 2 and becomes the new sortOrder.
    view->setIndex(1, true);
    EXPECT_EQ(badge(view), "2");
    EXPECT_EQ(view->sortOrder(), 1);
    EXPECT_FALSE(remove->isHidden());
    EXPECT_TRUE(remove->isEnabled());
}

TEST_F(GuardianEditorViewTest, AddedRelationReachesTheOtherCardWithoutChangingItsChoice)
{
    // Given two cards, the second showing 母亲
    GuardianEditorView* first = card(recordWith("father"));
    // Built before the relation is added, so it must pick up the new option while open rather than
    // when it is made.
    GuardianEditorView* second = card(recordWith("mother", 1));

    // When the teacher adds 继父 in the first card
    tapAdd(first);
    answerPrompt("继父", kPromptPlaceholder);

    // Then the first card selects it and the second lists it but keeps 母亲
    EXPECT_EQ(shown(first), "继父");
    EXPECT_EQ(options(second), kBuiltinTitles + QStringList{"继父"});
    EXPECT_EQ(shown(second), "母亲");
    EXPECT_EQ(first->makeRecord("s").relation, GuardianRelation("继父"));
}

TEST_F(GuardianEditorViewTest, PromptSelectsBuiltinsAndRefusesBadNames)
{
    GuardianEditorView* view = card(recordWith("father"));
    tapAdd(view);
    // The typed text is a code, not a title. It is recognised as 母亲, so no extra option named
    // mother appears.
    answerPrompt("mother", kPromptPlaceholder);
    EXPECT_EQ(shown(view), "母亲");
    EXPECT_EQ(options(view), kBuiltinTitles);

    struct Case {
        QString typed;
        QString message;
    };
    // The first name has 21 characters, one over the limit. The second is not empty as typed but
    // has nothing left once its spaces are trimmed.
    for (const Case& c :
         {Case{QString(21, QChar(u'叔')), "类型名称请控制在 20 字以内"}, Case{"   ", "请填写监护人类型"}}) {
        tapAdd(view);
        answerPrompt(c.typed, kPromptPlaceholder);
        EXPECT_EQ(takeAlert(), std::make_pair(QStringLiteral("无法添加"), c.message));
        // The prompt keeps the refused name until "取消".
        EXPECT_EQ(cancelPrompt(), c.typed);
        // 母亲 was chosen by the first prompt above; a refused name must change neither that choice
        // nor the options.
        EXPECT_EQ(shown(view), "母亲");
        EXPECT_EQ(options(view), kBuiltinTitles);
    }

    tapAdd(view);
    // Exactly 20 characters is still accepted, which fixes the limit from the other side.
    answerPrompt(QString(20, QChar(u'叔')), kPromptPlaceholder);
    EXPECT_EQ(shown(view), QString(20, QChar(u'叔')));
}
