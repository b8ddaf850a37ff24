/*
 * Drives the student edit form through its widgets and checks both what it shows and what gets
 * stored. The fixture opens a form on the navigation stack, finds widgets in it by object name and
 * clicks or types as a teacher would. A refused save raises an alert and leaves the form on top
 * with its entries. An accepted one writes the student, counts one post in studentPosts and raises
 * an alert too, and the form goes back to the screen below only once that is answered. Tests
 * therefore answer the alert first and then wait for top() to change before they look at the
 * roster.
 */
#include "InvisibleCharacters.h"
#include "ScreenTestHelpers.h"
#include "StudentScreenTest.h"
#include "storage/AttendanceKind.h"
#include "storage/BehaviorKind.h"
#include "students/StudentEditViewController.h"
#include "students/StudentListCell.h"
#include "students/StudentManageViewController.h"
#include "ui_kit/ChipGroupView.h"
#include "ui_kit/GuardianEditorView.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledSegmentField.h"
#include "ui_kit/SegmentedControl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A girl born 2015-06-01 and a boy born 2012-03-15; both check digits are right.
const QString kGirlId = QStringLiteral("110105201506010024");
// The eight digits from the seventh on are the birth date, and the seventeenth digit gives the
// gender: odd for a boy, even for a girl. Here 20120315 is followed by 001, so the deciding digit
// is 1; in the girl's number 20150601 is followed by 002, so it is 2.
const QString kBoyId = QStringLiteral("110105201203150011");

} // namespace

// Adds lookups and gestures for the edit form to the shared student fixture. The helpers take the
// form as an argument and keep no state of their own, so a test may have several forms open at
// once.
class StudentEditScreenTest : public StudentScreenTest {
protected:
    // Without an id the form starts a new student; with one it loads that student from the store,
    // so a test must save the student before it calls this.
    StudentEditViewController* openForm(const std::optional<QString>& localId = std::nullopt)
    {
        return open(new StudentEditViewController(localId));
    }

    template <typename T>
    static T* field(QWidget* form, const QString& objectName)
    {
        T* found = form->findChild<T*>(objectName);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return the widget. The object name in the message tells which lookup failed.
        EXPECT_NE(found, nullptr) << objectName.toStdString();
        return found;
    }

    // Returns the inner QLineEdit, since that is the widget that takes focus, keys and selection;
    // the object name belongs to the LabeledField around it.
    static QLineEdit* line(QWidget* form, const QString& objectName)
    {
        return field<LabeledField>(form, objectName)->textField();
    }

    static QString option(QWidget* form, const QString& objectName)
    {
        return field<LabeledOptionField>(form, objectName)->selectedValue();
    }

    // Picks `value` in the option field's popover, as the teacher does.
    static void pickOption(QWidget* form, const QString& objectName, const QString& value)
    {
        auto* box = field<LabeledOptionField>(form, objectName)->findChild<QWidget*>("optionValueBox");
        ASSERT_NE(box, nullptr);
        // The click opens the popover and pickInPopover then chooses in it, so the form hears of
        // the change the way it does in use, not through a setter.
        QTest::mouseClick(box, Qt::LeftButton);
        pickInPopover(value);
    }

    // Sums up each guardian card as "number:relation:delete", where x means the delete button is
    // offered and - means it is hidden. A second card for the mother reads "2:母亲:x", so one list
    // comparison covers count, order, numbering and buttons.
    static QStringList badges(StudentEditViewController* form)
    {
        QStringList shown;
        for (GuardianEditorView* editor : form->guardianEditors()) {
            // isHidden() looks at the button's own hidden state. isVisible() would also be false
            // whenever a parent is not on screen.
            shown << editor->findChild<QLabel*>("guardianBadge")->text() + ":" +
                         editor->relationField()->selectedValue() + ":" +
                         (editor->findChild<QPushButton*>("guardianDeleteButton")->isHidden() ? "-" : "x");
        }
        return shown;
    }

    static void tap(QWidget* form, const QString& objectName)
    {
        QTest::mouseClick(field<QPushButton>(form, objectName), Qt::LeftButton);
        // Lets pending events run, so that layout and queued work set off by the click are handled
        // before the test looks at the form.
        QApplication::processEvents();
    }

    static bool dormShown(QWidget* form) { return !field<QWidget>(form, "studentDormFields")->isHidden(); }
};

// The guardian badge also pins down a rule: a lone card cannot be deleted, so the form keeps at
// least one. No custom field has been defined here, and so the custom card is not merely hidden
// but never made.
TEST_F(StudentEditScreenTest, NewFormStartsWithDefaultsAndOneFatherWithoutDelete)
{
    StudentEditViewController* form = openForm();
    EXPECT_EQ(top()->title(), "新增学生");
    EXPECT_EQ(field<LabeledSegmentField>(form, "studentGenderField")->segmented()->selectedIndex(), 0);
    EXPECT_EQ(option(form, "studentEthnicityField"), "汉族");
    for (const char* name : {"studentBloodField", "studentResidenceTypeField", "studentMealsField",
                             "studentEveningStudyField", "studentCommuteField"}) {
        EXPECT_EQ(option(form, name), "未填写") << name;
    }
    EXPECT_EQ(badges(form), QStringList({"1:父亲:-"}));
    EXPECT_FALSE(dormShown(form));
    EXPECT_EQ(form->findChild<QWidget*>("studentCustomCard"), nullptr);
}

// The relation of a new card alternates with its position, and a delete closes the gap: taking the
// first of father, mother, father leaves the mother as 1 and the father as 2.
TEST_F(StudentEditScreenTest, GuardiansAreAddedAsMotherThenFatherAndRenumberedOnDelete)
{
    StudentEditViewController* form = openForm();
    tap(form, "studentAddGuardianButton");
    EXPECT_EQ(badges(form), QStringList({"1:父亲:x", "2:母亲:x"}));
    tap(form, "studentAddGuardianButton");
    EXPECT_EQ(badges(form), QStringList({"1:父亲:x", "2:母亲:x", "3:父亲:x"}));

    // Text in the card makes no difference: the delete takes effect with no question to answer.
    form->guardianEditors().first()->nameField()->textField()->setText("先删");
    // guardianEditors() is asked again for every click, because the first editor is a different
    // one after each delete.
    QTest::mouseClick(form->guardianEditors().first()->findChild<QPushButton*>("guardianDeleteButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(badges(form), QStringList({"1:母亲:x", "2:父亲:x"}));
    // sortOrder counts from 0 while the badge counts from 1, so the card marked 2 has order 1.
    EXPECT_EQ(form->guardianEditors().at(1)->sortOrder(), 1);
    QTest::mouseClick(form->guardianEditors().first()->findChild<QPushButton*>("guardianDeleteButton"), Qt::LeftButton);
    QApplication::processEvents();
    // Down to one card again, the delete button is hidden as it was on a new form.
    EXPECT_EQ(badges(form), QStringList({"1:父亲:-"}));
    EXPECT_EQ(form->guardianEditors().first()->sortOrder(), 0);
}

// Tab follows the order the teacher sees: from 联系方式 through each guardian
// card to "+ 添加监护人" and then 家庭住址, also for a card added later.
TEST_F(StudentEditScreenTest, TabGoesFromThePhoneThroughTheGuardianCardsToTheAddress)
{
    StudentEditViewController* form = openForm();
    // The first round walks the form as it was built, the second after a card was added to the
    // same form, where the new fields have to be fitted into the existing tab chain.
    for (int guardians = 1; guardians <= 2; ++guardians) {
        SCOPED_TRACE(guardians);
        if (guardians == 2) {
            tap(form, "studentAddGuardianButton");
        }
        QLineEdit* phone = line(form, "studentPhoneField");
        phone->setFocus(Qt::TabFocusReason);
        QStringList passed;
        // The limit of 20 steps ends the walk if focus never reaches the address; the comparison
        // below then fails instead of the test hanging.
        for (int step = 0; step < 20 && QApplication::focusWidget() != line(form, "studentAddressField"); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            QString where = focused->objectName();
            // Fields inside a card are reported under the card's position, so the check does not
            // depend on which fields a card holds.
            for (int index = 0; index < form->guardianEditors().size(); ++index) {
                if (form->guardianEditors().at(index)->isAncestorOf(focused)) {
                    where = QStringLiteral("card%1").arg(index + 1);
                }
            }
            // Several stops in a row inside one card count once. Leaving a card and coming back to
            // it would still add a second entry and show up as a wrong order.
            if (passed.isEmpty() || passed.last() != where) {
                passed.append(where);
            }
        }
        QStringList expected;
        for (int index = 1; index <= guardians; ++index) {
            expected << QStringLiteral("card%1").arg(index);
        }
        // Focus rests on the inner line edit, so the expected name is read from that widget and
        // not from the LabeledField. With two guardians the whole list is card1, card2, the add
        // button, the address.
        expected << "studentAddGuardianButton" << line(form, "studentAddressField")->objectName();
        EXPECT_EQ(passed, expected);
        // What is typed after the Tab from the phone lands in the first card's name
        phone->setFocus(Qt::TabFocusReason);
        QTest::keyClick(phone, Qt::Key_Tab);
        ScreenTest::typeText(QApplication::focusWidget(), "王芳");
        EXPECT_EQ(form->guardianEditors().first()->nameField()->textField()->text(), "王芳");
        // An empty address shows that the typed keys did not skip past the cards.
        EXPECT_EQ(line(form, "studentAddressField")->text(), "");
        // The same form serves the second round, so the name is emptied to start it from the same
        // state.
        form->guardianEditors().first()->nameField()->textField()->clear();
    }
}

// Changing the residence type only hides the dorm fields. A teacher who picks the wrong type by
// mistake gets the building back by switching again.
TEST_F(StudentEditScreenTest, BoardingShowsDormFieldsAndHidingKeepsTheirText)
{
    StudentEditViewController* form = openForm();
    pickOption(form, "studentResidenceTypeField", "寄宿");
    EXPECT_TRUE(dormShown(form));
    line(form, "studentDormBuildingField")->setText("1 号楼");
    pickOption(form, "studentResidenceTypeField", "走读");
    EXPECT_FALSE(dormShown(form));
    EXPECT_EQ(line(form, "studentDormBuildingField")->text(), "1 号楼");
}

TEST_F(StudentEditScreenTest, TheNumberIsCleanedAsItIsTypedAndAValidIdFillsBirthdayAndGender)
{
    StudentEditViewController* form = openForm();
    QLineEdit* number = line(form, "studentNoField");
    // Spaces, "*" and invisible characters go as they are typed. A typed point
    // stays until the save drops it with what follows: cut at once, the digits
    // typed after it would be joined to the number.
    for (const auto& [typed, shown] : {std::pair{QStringLiteral("2024 102*"), QStringLiteral("2024102")},
                                       {QStringLiteral("A7\u200b3"), QStringLiteral("A73")},
                                       {QStringLiteral("2024 002．5"), QStringLiteral("2024002．5")}}) {
        // Each sample starts from an empty field, since typing would otherwise add to the number
        // left by the one before.
        number->clear();
        typeInto(number, typed);
        EXPECT_EQ(number->text(), shown) << typed.toStdString();
    }
    // A pasted number is whole: its decimal part goes at once.
    for (const auto& [pasted, shown] : {std::pair{QStringLiteral(" 2024 002．5"), QStringLiteral("2024002")},
                                        {QStringLiteral("12.0"), QStringLiteral("12")},
                                        {QStringLiteral("2024003"), QStringLiteral("2024003")}}) {
        number->clear();
        // Goes through the real clipboard and paste(), because the form treats pasted text
        // differently from typed text: "2024 002．5" keeps its point when typed but becomes
        // "2024002" when pasted.
        QGuiApplication::clipboard()->setText(pasted);
        number->paste();
        EXPECT_EQ(number->text(), shown) << pasted.toStdString();
    }

    auto* birthday = field<LabeledDateField>(form, "studentBirthdayField");
    // A known date that neither ID contains, so that a birthday left alone can be told from one
    // that was filled in or cleared.
    birthday->setDateString(QStringLiteral("2014-01-01"));
    QLineEdit* idCard = line(form, "studentIdCardField");
    // A wrong check digit or an impossible date changes nothing.
    for (const QString& invalid : {QStringLiteral("110105201506010025"), QStringLiteral("110105201513010024")}) {
        idCard->clear();
        typeInto(idCard, invalid);
        EXPECT_EQ(birthday->dateString(), "2014-01-01") << invalid.toStdString();
        EXPECT_EQ(field<LabeledSegmentField>(form, "studentGenderField")->segmented()->selectedIndex(), 0);
    }
    idCard->clear();
    typeInto(idCard, kGirlId);
    // A valid ID typed by hand replaces a birthday that is already there: 2014-01-01 gives way to
    // 2015-06-01. Loading a stored student is more careful, as the next test shows.
    EXPECT_EQ(birthday->dateString(), "2015-06-01");
    // Index 1 is the girl's segment. The field stood at 0 until now, so the change can only come
    // from the ID.
    EXPECT_EQ(field<LabeledSegmentField>(form, "studentGenderField")->segmented()->selectedIndex(), 1);
}

TEST_F(StudentEditScreenTest, LoadingFillsFromTheIdOnlyAnEmptyBirthdayAndKeepsTheGender)
{
    // The two students cover both sides of the rule. The first has an ID but no birthday; the
    // second has a birthday and a gender that both disagree with its ID.
    StudentAggregate noBirthday = newStudent("张三", "1");
    noBirthday.profile.idCard = kGirlId;
    store().save(noBirthday);
    StudentAggregate withBirthday = newStudent("李四", "2");
    withBirthday.profile.idCard = kBoyId;
    withBirthday.profile.birthday = QStringLiteral("2012-01-01");
    withBirthday.profile.gender = Gender::Female;
    store().save(withBirthday);

    StudentEditViewController* first = openForm(noBirthday.profile.localId);
    EXPECT_EQ(top()->title(), "编辑学生");
    EXPECT_EQ(field<LabeledDateField>(first, "studentBirthdayField")->dateString(), "2015-06-01");
    // The ID is a girl's, yet the gender stays at the stored 0. Opening a student must not alter a
    // choice that was saved on purpose.
    EXPECT_EQ(field<LabeledSegmentField>(first, "studentGenderField")->segmented()->selectedIndex(), 0);
    StudentEditViewController* second = openForm(withBirthday.profile.localId);
    // The ID says 2012-03-15, but the stored 2012-01-01 wins because the birthday was not empty.
    EXPECT_EQ(field<LabeledDateField>(second, "studentBirthdayField")->dateString(), "2012-01-01");
    EXPECT_EQ(field<LabeledSegmentField>(second, "studentGenderField")->segmented()->selectedIndex(), 1);
}

TEST_F(StudentEditScreenTest, SaveReportsTheFirstProblemAndKeepsEveryEntry)
{
    // Takes the number 2024001, which the last case then tries to use a second time.
    addStudent("已有", "2024001");
    // The cases follow the groups of the form: name, number, ID, guardian, then the clash with a
    // stored number. " * " counts as no number because cleaning leaves nothing of it. A guardian
    // with only a phone is refused, while one left wholly blank is not. A phone with a point, also
    // written as "。", gets its own message and not the general one about an invalid phone.
    const struct {
        const char* name;
        const char* number;
        const char* idCard;
        const char* guardianName;
        const char* guardianPhone;
        const char* message;
    } cases[] = {
        {"  ", "2024002", "", "", "", "请填写学生姓名"},
        {"张三", " * ", "", "", "", "请填写学号"},
        {"张三", "2024002", "12345678901234567", "", "", "身份证号需为 18 位（可不填）"},
        {"张三", "2024002", "", "", "13800000001", "请填写家长姓名"},
        {"张三", "2024002", "", "张父", "138.0000001", "家长电话不能包含小数点"},
        {"张三", "2024002", "", "张父", "138。00000", "家长电话不能包含小数点"},
        {"张三", "2024002", "", "张父", "", "请填写有效的家长联系电话"},
        {"张三", "2024002", "", "张父", "1380000", "请填写有效的家长联系电话"},
        {"张三", "2024001", "", "", "", "该学号已存在"},
    };
    for (const auto& c : cases) {
        StudentEditViewController* form = openForm();
        line(form, "studentNameField")->setText(QString::fromUtf8(c.name));
        line(form, "studentNoField")->setText(QString::fromUtf8(c.number));
        line(form, "studentIdCardField")->setText(QString::fromUtf8(c.idCard));
        GuardianEditorView* guardian = form->guardianEditors().first();
        guardian->nameField()->textField()->setText(QString::fromUtf8(c.guardianName));
        guardian->phoneField()->textField()->setText(QString::fromUtf8(c.guardianPhone));
        tap(form, "studentSaveButton");
        EXPECT_EQ(answerAlert(), QStringList({"无法保存", QString::fromUtf8(c.message)})) << c.message;
        // A refusal leaves the same form on top, and the name and phone read back exactly as
        // entered, blanks and points included.
        EXPECT_EQ(top(), form);
        EXPECT_EQ(line(form, "studentNameField")->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(guardian->phoneField()->textField()->text(), QString::fromUtf8(c.guardianPhone));
        // Drops the refused form so that the next case starts from an empty one and not on top of
        // a growing stack.
        nav->pop();
        QApplication::processEvents();
    }
    // The one row is the student added at the start; none of the refused saves wrote or posted
    // anything.
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 1);
    EXPECT_EQ(studentPosts, 0);
}

// A name pasted into the form with characters that show nothing is saved as
// the name written plainly, so it is the same 王芳 for every search and match.
TEST_F(StudentEditScreenTest, ANamePastedWithCharactersThatDoNotShowIsSavedPlainly)
{
    const QList<char32_t> characters = InvisibleCharacters::all();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        StudentEditViewController* form = openForm();
        line(form, "studentNameField")->setText(InvisibleCharacters::inName(characters[i]));
        // Every student needs a number of its own, as a repeated one would be refused. It also
        // serves to find the row again below without relying on the name under test.
        line(form, "studentNoField")->setText(QString::number(i + 1));
        tap(form, "studentSaveButton");
        EXPECT_EQ(answerAlert().value(0), "已保存") << InvisibleCharacters::label(characters[i]);
        // The form leaves after the alert is answered, so the next round waits for that before it
        // opens another.
        UiTest::waitUntil([&] { return top() != form; });
        EXPECT_EQ(text("SELECT name FROM students WHERE student_no = ?",
                       {SQLiteValue::text(QString::number(i + 1))}),
                  "王芳")
            << InvisibleCharacters::label(characters[i]);
    }
}

TEST_F(StudentEditScreenTest, SavingANewStudentPostsOnceAndReturnsToTheRosterShowingIt)
{
    // Has to exist before the form opens, because the form makes its custom card only when there
    // is a field to show.
    store().saveCustomField(std::nullopt, "座右铭");
    auto* roster = open(new StudentManageViewController);
    // Counting starts here, so that anything posted during the setup is left out of the check for
    // exactly one post.
    studentPosts = 0;
    pressBar("studentAddButton");
    auto* form = qobject_cast<StudentEditViewController*>(top());
    ASSERT_NE(form, nullptr);
    // The class's own column sits just before the save button.
    QWidget* custom = form->findChild<QWidget*>("studentCustomCard");
    ASSERT_NE(custom, nullptr);
    auto* column = custom->parentWidget()->layout();
    // Neighbouring positions in the same layout prove that nothing sits between the card and the
    // button.
    EXPECT_EQ(column->indexOf(custom) + 1, column->indexOf(form->findChild<QWidget*>("studentSaveButton")));

    line(form, "studentNameField")->setText("张三");
    // Typing leaves "2024001．5" in the field; the save then cuts it to 2024001, which is checked
    // in the stored student below.
    typeInto(line(form, "studentNoField"), "2024 001．5");
    line(form, "studentIdCardField")->setText(kGirlId);
    // The father's card stays blank on purpose and the mother goes into the second one, to show
    // what the save does with an empty card in front of a filled one.
    tap(form, "studentAddGuardianButton");
    GuardianEditorView* mother = form->guardianEditors().at(1);
    mother->nameField()->textField()->setText("张母");
    mother->phoneField()->textField()->setText("13800000002");
    pressBar("studentSaveBarButton");
    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "已保存");
    EXPECT_EQ(box->informativeText(), "学生档案已写入本地，后续可同步到服务器");
    // The post is awaited while the alert is still open. The form must still be on top at that
    // point, since it leaves only once the alert is answered.
    UiTest::waitUntil([this] { return studentPosts > 0; });
    EXPECT_EQ(studentPosts, 1);
    EXPECT_EQ(top(), form);
    UiTest::clickMessageBoxButton(box, "知道了");
    UiTest::waitUntil([&] { return top() == roster; });
    EXPECT_EQ(top(), roster);
    ASSERT_EQ(roster->rowCount(), 1);
    EXPECT_EQ(roster->cellAt(0)->guardianText(), "母亲 张母  13800000002");

    // Only the filled guardian, first now; the birthday from the ID; an empty custom value.
    const StudentAggregate saved = store().load(roster->model().items.first().localId);
    EXPECT_EQ(saved.profile.studentNo, "2024001");
    EXPECT_EQ(saved.profile.birthday, "2015-06-01");
    ASSERT_EQ(saved.guardians.size(), 1);
    // The mother had order 1 in the form. With the blank father dropped, the orders are given out
    // afresh from 0.
    EXPECT_EQ(saved.guardians.first().sortOrder, 0);
    EXPECT_EQ(saved.guardians.first().relation, GuardianRelation::mother());
    // A custom field left blank is still stored, as a row with an empty value.
    ASSERT_EQ(saved.customValues.size(), 1);
    EXPECT_EQ(saved.customValues.first().value, "");
    // Options still showing 未填写 are stored as Unknown.
    EXPECT_EQ(saved.health.bloodType, BloodType::Unknown);
    EXPECT_EQ(saved.residence.commuteMode, CommuteMode::Unknown);
}

TEST_F(StudentEditScreenTest, EnterClosesTheSavedAlertOfANewStudentAndNothingElse)
{
    auto* roster = open(new StudentManageViewController);
    pressBar("studentAddButton");
    auto* form = qobject_cast<StudentEditViewController*>(top());
    ASSERT_NE(form, nullptr);
    QLineEdit* name = line(form, "studentNameField");
    QTest::mouseClick(name, Qt::LeftButton);
    typeInto(name, "张三");
    QLineEdit* number = line(form, "studentNoField");
    QTest::mouseClick(number, Qt::LeftButton);
    typeInto(number, "01");
    studentPosts = 0;
    // Return in the number field saves the form. The alert is then closed with the same key, so
    // one press could wrongly act twice: on the alert and on the form or roster behind it.
    QTest::keyClick(number, Qt::Key_Return);

    EXPECT_EQ(ScreenTest::answerAlertWithKey(Qt::Key_Return).value(0), "已保存");
    EXPECT_TRUE(UiTest::waitUntil([&] { return top() == roster; }));
    // Gives a stray second save or dialog the chance to appear before the checks that there is
    // none.
    QApplication::processEvents();
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    EXPECT_EQ(top(), roster);
    // A second save set off by the key would show here as another row, in the roster as another
    // line, or in studentPosts as a count of 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 1);
    EXPECT_EQ(roster->rowCount(), 1);
    EXPECT_EQ(studentPosts, 1);
}

// A refused save closes its alert with the keys back in the field she was
// typing in, with what she had selected there.
TEST_F(StudentEditScreenTest, ARefusedSaveGivesTheKeysBackToTheFieldSheWasIn)
{
    StudentEditViewController* form = openForm();
    QLineEdit* name = line(form, "studentNameField");
    QTest::mouseClick(name, Qt::LeftButton);
    typeInto(name, "张三丰");
    // Runs the same refusal once for each way of closing a notice, with the name of that way in
    // the trace.
    for (const auto& [how, answer] : ScreenTest::noticeAnswers()) {
        SCOPED_TRACE(how);
        // Starts at position 1 and takes two characters, so 三丰 out of 张三丰 is selected. It is set
        // anew in each round, so that every answer is tested from the same selection.
        name->setSelection(1, 2);
        QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(UiTest::waitForMessageBox()->informativeText(), "请填写学号");
        answer();
        // The window manager makes the window active again.
        nav->activateWindow();
        // Qt reports no focus widget while none of its windows is active, so the focus check has
        // to wait for this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
        EXPECT_EQ(QApplication::focusWidget(), name);
        EXPECT_EQ(name->selectedText(), "三丰");
    }
    EXPECT_EQ(top(), form);
}

// Saving writes a whole student back, including the records the form never shows. Those have to
// come through unchanged while the edited parts are replaced.
TEST_F(StudentEditScreenTest, EditingKeepsWhatTheFormDoesNotShowAndAnUnlistedEthnicity)
{
    const StudentCustomField motto = store().saveCustomField(std::nullopt, "座右铭");
    const StudentCustomField hobby = store().saveCustomField(std::nullopt, "爱好");
    StudentAggregate student = newStudent("张三", "1");
    student.profile.ethnicity = "土族";
    student.guardians = {guardian(student, "张父", "13800000001")};
    StudentCustomValue value;
    value.localId = "value-1";
    value.ownerUserId = classId;
    value.studentLocalId = student.profile.localId;
    value.fieldLocalId = motto.localId;
    value.value = "天天向上";
    student.customValues = {value};
    store().save(student);
    const QString id = student.profile.localId;
    // The id is read back from the store, not assumed to be "value-1", so the later check compares
    // with what was really stored.
    const QString storedValueId = store().load(id).customValues.first().localId;
    // Attendance, behavior and a score have no fields on this form, so each would be lost if the
    // save wrote only what the form holds.
    store().markAbnormal(id, "2024-03-01", AttendanceKind::late());
    store().addBehavior(id, "2024-03-01", BehaviorKind::Praise, "认真");
    addExam(Subject::math(), "2024-03-01", {{id, 88}});

    StudentEditViewController* form = openForm(id);
    EXPECT_EQ(option(form, "studentEthnicityField"), "土族");
    QList<LabeledField*> customs = form->findChildren<LabeledField*>("studentCustomField");
    ASSERT_EQ(customs.size(), 2);
    EXPECT_EQ(customs.at(0)->textField()->text(), "天天向上");
    // The second custom field was defined but never given a value for this student, so it shows up
    // empty.
    EXPECT_EQ(customs.at(1)->textField()->text(), "");
    // Emptying the guardian removes it.
    form->guardianEditors().first()->nameField()->textField()->clear();
    form->guardianEditors().first()->phoneField()->textField()->clear();
    customs.at(0)->textField()->setText("好好学习");
    form->saveTap();
    EXPECT_EQ(answerAlert().value(0), "已保存");

    const StudentAggregate saved = store().load(id);
    EXPECT_EQ(saved.profile.ethnicity, "土族");
    EXPECT_TRUE(saved.guardians.isEmpty());
    EXPECT_EQ(saved.attendance.size(), 1);
    EXPECT_EQ(saved.behaviors.size(), 1);
    EXPECT_EQ(saved.scores.size(), 1);
    // Keyed by field, so that the comparison does not depend on the order in which the values are
    // loaded.
    QHash<QString, QString> values;
    for (const StudentCustomValue& stored : saved.customValues) {
        values.insert(stored.fieldLocalId, stored.value);
    }
    EXPECT_EQ(values, (QHash<QString, QString>{{motto.localId, "好好学习"}, {hobby.localId, ""}}));
    // The stored value is rewritten in place, not replaced by a second row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_custom_values WHERE local_id = ?", {SQLiteValue::text(storedValueId)}),
              1);
    // One row is the rewritten motto and the other the empty value for the hobby, which the save
    // stores as well.
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_custom_values"), 2);
}

TEST_F(StudentEditScreenTest, AMissingStudentCannotBeOpenedAndTheFormLeaves)
{
    // The roster is opened first so that the failed form has a screen to go back to.
    auto* roster = open(new StudentManageViewController);
    open(new StudentEditViewController(QStringLiteral("no-such-student")));
    EXPECT_EQ(answerAlert(), QStringList({"无法打开", "学生不存在"}));
    // The form goes only after its alert has been answered, so the return is waited for and not
    // checked at once.
    UiTest::waitUntil([&] { return top() == roster; });
    EXPECT_EQ(top(), roster);
}
