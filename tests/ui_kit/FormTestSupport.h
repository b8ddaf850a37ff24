/*
 * Prepares storage and a window for tests of forms, and gives them short helpers that act as the
 * user would. SetUp() resets the catalogues and readies the stores before it builds the screen,
 * and place() then adds controls to the column. The popover helpers chain: open() clicks a value
 * box, listIn() finds the list inside, and clickRow() or pick() chooses a row. The prompt and
 * alert helpers find the open dialog themselves, so a test first triggers it and then calls them.
 */
#pragma once

#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "storage/ClassStore.h"
#include "storage/ExamKindCatalog.h"
#include "storage/GuardianRelationCatalog.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/DesktopValueBox.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/ViewController.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// A shown screen to put form controls on, a migrated database with one
// current class, and the catalogues in their launch state.
class FormTest : public UiKitTest {
protected:
    void SetUp() override
    {
        UiKitTest::SetUp();
        // These resets are static calls on state that does not belong to the fixture object, so a
        // new fixture alone would not undo what an earlier test left there.
        GuardianRelationCatalog::forgetRemembered();
        SubjectCatalog::resetCustomCache();
        ExamKindCatalog::resetCustomCache();
        StudentStore::shared().migrate();
        // addStudent() depends on this step, as it files students under currentClassId().
        ClassStore::shared().bootstrap();
        screen = new ViewController(window());
        screen->setObjectName(QStringLiteral("formScreen"));
        column = new QVBoxLayout(screen);
        // A widget holds one layout, so tests add to column and do not set another layout on
        // window().
        auto* windowLayout = new QVBoxLayout(window());
        windowLayout->addWidget(screen);
        showWindow();
    }

    // The layout makes the control a child of screen, which then owns it; tests create controls
    // with new and never delete them. Processing events lets the control be shown and laid out
    // before a test clicks it or reads its size.
    template <typename T> T* place(T* control)
    {
        column->addWidget(control);
        QApplication::processEvents();
        return control;
    }

    static QString addStudent(const QString& name, const QString& number)
    {
        StudentProfile profile = StudentProfile::blank(ClassStore::shared().currentClassId());
        profile.name = name;
        profile.studentNo = number;
        // The parts are filled by position, so their order must match StudentAggregate. The health
        // and residence records carry the profile's localId, which ties them to this student.
        StudentAggregate student{profile,
                                 {},
                                 HealthRecord::blank(profile.localId),
                                 ResidenceRecord::blank(profile.localId),
                                 {},
                                 {},
                                 {},
                                 {}};
        StudentStore::shared().save(student);
        return profile.localId;
    }

    // Clicks a value box and returns the popover it opened.
    static PopoverHost* open(DesktopValueBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        return PopoverHost::current();
    }

    // Passes null through, so listIn(open(box)) works as one expression and a popover that did not
    // open gives a null list.
    static QListWidget* listIn(PopoverHost* host) { return host ? host->findChild<QListWidget*>() : nullptr; }

    static QStringList rowTexts(QListWidget* list)
    {
        QStringList texts;
        // A null list gives no texts, so a comparison with the expected rows fails instead of
        // crashing.
        for (int row = 0; list && row < list->count(); ++row) {
            texts.append(list->item(row)->text());
        }
        return texts;
    }

    static void clickRow(QListWidget* list, int row)
    {
        // Item views take clicks on their viewport, and visualItemRect() uses its coordinates.
        // Nothing scrolls here, so the row must already be in view.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    // Picks the row showing `text` in the open list popover.
    static void pick(DesktopValueBox* box, const QString& text)
    {
        QListWidget* list = listIn(open(box));
        ASSERT_NE(list, nullptr);
        // Finds the first row with this text; where texts repeat, use clickRow() with the
        // position. A missing text gives -1, which the check below catches.
        const int row = rowTexts(list).indexOf(text);
        ASSERT_GE(row, 0) << text.toStdString();
        clickRow(list, row);
    }

    static void clickBarButton(PopoverHost* host, const QString& objectName)
    {
        auto* button = host->findChild<QToolButton*>(objectName);
        // An ASSERT leaves only this helper, not the test that called it, and compiles only in a
        // function returning void.
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Types `text`; Chinese arrives as an input method commits it, all at once.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        bool ascii = true;
        for (QChar c : text) {
            // One character outside ASCII decides for the whole text, so "3年" is inserted in one
            // go and "3" is typed by key.
            ascii = ascii && c.unicode() < 0x80;
        }
        if (ascii) {
            QTest::keyClicks(field, text);
        } else {
            // Inserts at the cursor and keeps the text already there, except for a selection,
            // which it replaces.
            field->insert(text);
        }
    }

    // Types `text` into the open one-field prompt and taps "添加".
    static void answerPrompt(const QString& text, const QString& placeholder)
    {
        QDialog* prompt = nullptr;
        ASSERT_TRUE(UiTest::waitUntil([&] {
            // Another dialog may be the modal one for a while, so the name is checked as well; the
            // captured pointer keeps the match for the steps below.
            prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return prompt && prompt->objectName() == "textPromptAlert";
        }));
        auto* field = prompt->findChild<QLineEdit*>("textPromptField");
        EXPECT_EQ(field->placeholderText(), placeholder);
        typeInto(field, text);
        auto* confirm = prompt->findChild<QPushButton*>("textPromptAcceptButton");
        EXPECT_EQ(confirm->text(), "添加");
        QTest::mouseClick(confirm, Qt::LeftButton);
    }

    // Answers the open prompt with "取消"; returns what its field held then.
    static QString cancelPrompt()
    {
        auto* prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!prompt || prompt->objectName() != "textPromptAlert") {
            // This helper does not wait for a prompt to appear. The marker text makes a comparison
            // with the expected content fail if none is open.
            return QStringLiteral("<no prompt>");
        }
        // Read before the click, since the prompt may be gone afterwards.
        const QString held = prompt->findChild<QLineEdit*>("textPromptField")->text();
        QTest::mouseClick(prompt->findChild<QPushButton*>("textPromptCancelButton"), Qt::LeftButton);
        // Only compares the pointer and never follows it, so the prompt may already be deleted.
        UiTest::waitUntil([prompt] { return QApplication::activeModalWidget() != prompt; });
        return held;
    }

    // Reads the alert's title and message, then closes it.
    static std::pair<QString, QString> takeAlert()
    {
        QMessageBox* box = UiTest::waitForMessageBox();
        if (!box) {
            // Without an alert both texts are empty.
            return {};
        }
        std::pair<QString, QString> shown{box->text(), box->informativeText()};
        UiTest::clickMessageBoxButton(box, "知道了");
        // Waits until no message box is visible, so that a following call does not pick up this
        // same alert.
        UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; });
        return shown;
    }

    // Both are null until SetUp() runs; column belongs to screen, so neither is deleted here.
    ViewController* screen = nullptr;
    QVBoxLayout* column = nullptr;
};
