#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/OpenPrompt.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/ViewController.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class TwoTextPromptTest : public UiKitTest {
protected:
    // The window is active before the prompt opens, so the prompt keeps the focus.
    void showActiveWindow()
    {
        showWindow();
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }

    struct Answer {
        QString first;
        QString second;
    };

    QPointer<QDialog>
    openSplitPrompt(QList<Answer>& answers,
                    SimpleAlert::PromptAcceptStyle style = SimpleAlert::PromptAcceptStyle::Default)
    {
        QPointer<QDialog> prompt;
        prompt = SimpleAlert::promptTwoTexts(
            window(), QStringLiteral("一键均分小组"), QStringLiteral("按学号顺序入组，会覆盖现有小组。"),
            SimpleAlert::TextPromptField{QStringLiteral("组数，例如 6"), QStringLiteral("6"),
                                         Qt::ImhDigitsOnly},
            SimpleAlert::TextPromptField{QStringLiteral("每组人数（选填）"), QString(), Qt::ImhDigitsOnly},
            [&answers, this](const QString& first, const QString& second) {
                // The prompt has closed before the answer arrives
                auto* open = window()->findChild<QDialog*>(QStringLiteral("textPromptAlert"));
                EXPECT_TRUE(open == nullptr || !open->isVisible());
                answers.append(Answer{first, second});
            },
            QStringLiteral("开始分组"), style);
        EXPECT_TRUE(UiTest::waitUntil([&] { return prompt->isActiveWindow(); }));
        return prompt;
    }
};

TEST_F(TwoTextPromptTest, BothTextsArriveUnchangedOnlyOnAccept)
{
    showActiveWindow();
    QList<Answer> answers;
    for (const QString& button :
         {QStringLiteral("textPromptCancelButton"), QStringLiteral("textPromptAcceptButton")}) {
        // Given the split prompt, pre-filled with "6" groups
        QPointer<QDialog> prompt = openSplitPrompt(answers);
        auto* first = prompt->findChild<QLineEdit*>(QStringLiteral("textPromptField"));
        auto* second = prompt->findChild<QLineEdit*>(QStringLiteral("textPromptSecondField"));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->text(), QStringLiteral("6"));
        EXPECT_EQ(second->placeholderText(), QStringLiteral("每组人数（选填）"));
        EXPECT_TRUE(second->inputMethodHints().testFlag(Qt::ImhDigitsOnly));
        EXPECT_TRUE(first->hasFocus());
        // The second field sits right under the first
        EXPECT_GT(second->y(), first->y());
        EXPECT_LT(second->y(), prompt->findChild<QPushButton*>(button)->mapTo(prompt, QPoint()).y());

        // When the teacher fills the second field and answers
        QTest::keyClick(first, Qt::Key_Tab);
        EXPECT_TRUE(second->hasFocus());
        QTest::keyClicks(second, QStringLiteral(" 5 "));
        QTest::mouseClick(prompt->findChild<QPushButton*>(button), Qt::LeftButton);
        EXPECT_TRUE(UiTest::waitUntil([&] { return prompt.isNull(); }));
    }
    // Then only the accepted answer arrives, both texts untrimmed
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.at(0).first, QStringLiteral("6"));
    EXPECT_EQ(answers.at(0).second, QStringLiteral(" 5 "));
}

TEST_F(TwoTextPromptTest, EnterAcceptsADefaultButtonAndCancelsADestructiveOne)
{
    showActiveWindow();
    QList<Answer> answers;

    QPointer<QDialog> prompt = openSplitPrompt(answers);
    EXPECT_EQ(prompt->findChild<QPushButton*>(QStringLiteral("textPromptAcceptButton"))->text(),
              QStringLiteral("开始分组"));
    QTest::keyClick(prompt->findChild<QLineEdit*>(QStringLiteral("textPromptSecondField")), Qt::Key_Return);
    EXPECT_TRUE(UiTest::waitUntil([&] { return prompt.isNull(); }));
    EXPECT_EQ(answers.size(), 1);

    // A destructive prompt closes on Enter without going ahead, and goes ahead on a click
    prompt = openSplitPrompt(answers, SimpleAlert::PromptAcceptStyle::Destructive);
    EXPECT_FALSE(prompt->findChild<QPushButton*>(QStringLiteral("textPromptAcceptButton"))->isDefault());
    QTest::keyClick(prompt->findChild<QLineEdit*>(QStringLiteral("textPromptField")), Qt::Key_Return);
    EXPECT_TRUE(UiTest::waitUntil([&] { return prompt.isNull(); }));
    EXPECT_EQ(answers.size(), 1);

    prompt = openSplitPrompt(answers, SimpleAlert::PromptAcceptStyle::Destructive);
    QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("textPromptAcceptButton")),
                      Qt::LeftButton);
    EXPECT_TRUE(UiTest::waitUntil([&] { return prompt.isNull(); }));
    EXPECT_EQ(answers.size(), 2);
}

// The until-saved form saves while it is open: a refused save keeps it open
// with both texts, a save that says it saved closes it, and what that save
// left for afterwards (the next step) runs once it has closed. Leaving the
// screen under it saves the same way.
TEST_F(TwoTextPromptTest, TheUntilSavedFormClosesOnlyOnASaveAndThenRunsWhatComesAfter)
{
    showActiveWindow();
    auto* screen = new ViewController(window());
    struct Save {
        QStringList texts;
        bool promptOpen = false;
    };
    QList<Save> saves;
    QStringList steps;
    bool refuse = true;
    QPointer<QDialog> prompt = SimpleAlert::promptTwoTextsUntilSaved(
        screen, QStringLiteral("新增规则"), QString(), {QStringLiteral("名称")}, {QStringLiteral("分值")},
        [&](QWidget* over, const QString& first, const QString& second) {
            saves.append({{first, second}, over->isVisible()});
            if (refuse) {
                return false;
            }
            SimpleAlert::afterSaved(over, [&, over] { steps.append(over->isVisible() ? "open" : "closed"); });
            return true;
        });
    auto* first = prompt->findChild<QLineEdit*>(QStringLiteral("textPromptField"));
    auto* second = prompt->findChild<QLineEdit*>(QStringLiteral("textPromptSecondField"));
    auto* accept = prompt->findChild<QPushButton*>(QStringLiteral("textPromptAcceptButton"));
    first->setText(QStringLiteral("小组合作"));
    second->setText(QStringLiteral("两分"));

    // A refused save: the prompt stays with both texts, nothing comes after
    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves.at(0).texts, QStringList({"小组合作", "两分"}));
    EXPECT_TRUE(saves.at(0).promptOpen);
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(first->text(), QStringLiteral("小组合作"));
    EXPECT_EQ(second->text(), QStringLiteral("两分"));

    // Leaving the screen saves as the button does and, refused, stays
    OpenPrompt* open = OpenPrompt::of(prompt);
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->saveBeforeLeaving());
    EXPECT_EQ(saves.size(), 2);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_TRUE(steps.isEmpty());

    // A save that saved closes it, and what it left runs after
    refuse = false;
    second->setText(QStringLiteral("2"));
    EXPECT_TRUE(open->saveBeforeLeaving());
    EXPECT_EQ(saves.size(), 3);
    EXPECT_TRUE(UiTest::waitUntil([&] { return prompt.isNull(); }));
    EXPECT_EQ(steps, QStringList({"closed"}));
}
