/*
 * Runs RecordNamePrompt::present for a new record, for a stored one and for one whose screen is
 * deleted while the prompt is open, saving with a click each time. The callback gathers the
 * answers, so an empty list means that it was never called. The prompt is looked up by object name
 * below the window and has to outlive the screen it was asked for.
 */
#include "ui_kit/RecordNamePrompt.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class RecordNamePromptTest : public UiKitTest {};

TEST_F(RecordNamePromptTest, NamesANewRecordOrRenamesOneAndAnswersOnlyAnOpenScreen)
{
    const RecordNamePrompt::Texts texts{QStringLiteral("添加分工"), QStringLiteral("编辑分工"), QString(),
                                        QStringLiteral("例如：扫地、擦窗、摆桌椅")};
    struct Case {
        const char* name;
        // No value means a new record, with the adding title and an empty field; a value brings
        // the editing title and fills the field.
        std::optional<QString> currentName;
        bool screenClosesFirst;
        QString title;
        QStringList answers;
    };
    const Case cases[] = {
        {"new record", std::nullopt, false, QStringLiteral("添加分工"), {QStringLiteral("扫地 ")}},
        {"stored record", QStringLiteral("擦窗"), false, QStringLiteral("编辑分工"), {QStringLiteral("擦窗扫地 ")}},
        {"screen closed while asking", QStringLiteral("擦窗"), true, QStringLiteral("编辑分工"), {}},
    };
    showWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Given the prompt over a screen of the window
        QPointer<QWidget> screen = new QWidget(window());
        QStringList answers;
        RecordNamePrompt::present(screen, c.currentName, texts, [&answers](QWidget*, const QString& text) {
            answers.append(text);
            return true;
        });
        QPointer<QDialog> prompt = window()->findChild<QDialog*>(QStringLiteral("textPromptAlert"));
        ASSERT_FALSE(prompt.isNull());
        EXPECT_EQ(prompt->findChild<QLabel*>(QStringLiteral("textPromptTitle"))->text(), c.title);
        auto* field = prompt->findChild<QLineEdit*>(QStringLiteral("textPromptField"));
        EXPECT_EQ(field->text(), c.currentName.value_or(QString()));

        // When the teacher types and saves, perhaps after the screen has gone
        field->insert(QStringLiteral("扫地 "));
        if (c.screenClosesFirst) {
            delete screen;
        }
        QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("textPromptAcceptButton")),
                          Qt::LeftButton);
        EXPECT_TRUE(UiTest::waitUntil([&] { return prompt.isNull(); }));

        // Then the text arrives unchanged, and never to a screen that is gone
        EXPECT_EQ(answers, c.answers);
        // Null by now if the screen was closed first, as QPointer notices the deletion, and
        // deleting null does nothing.
        delete screen;
    }
}
