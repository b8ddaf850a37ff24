#include "shell/ReminderBanner.h"

#include "KivoraTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/ElidedLabel.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// A window with a list filling it, and what the reminders' callers heard.
class ReminderBannerTest : public KivoraTest {
protected:
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        KivoraTest::TearDown();
    }

    // A fresh window, with nothing heard yet.
    void openWindow(const QSize& size = QSize(800, 520))
    {
        heard.clear();
        window = std::make_unique<QWidget>();
        list = new QListWidget(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(list);
        window->resize(size);
        window->show();
        QApplication::processEvents();
    }

    void remind(const QString& what)
    {
        ReminderBanner::show(window.get(), QStringLiteral("待办提醒"), QStringLiteral("其他：") + what,
                             [this, what] { heard.append(what + QStringLiteral(" 知道了")); },
                             {{QStringLiteral("标为完成"),
                               [this, what] { heard.append(what + QStringLiteral(" 标为完成")); }}});
        QApplication::processEvents();
    }

    QWidget* card() const
    {
        for (QWidget* child : window->findChildren<QWidget*>(QStringLiteral("reminderBanner"))) {
            if (child->isVisible()) {
                return child;
            }
        }
        return nullptr;
    }
    QString shown() const
    {
        return card() ? card()->findChild<QLabel*>(QStringLiteral("reminderMessage"))->text() : QString();
    }
    // "另有 N 条提醒", or nothing when the card shows the only one.
    QString others() const
    {
        const auto* button =
            card() ? card()->findChild<QPushButton*>(QStringLiteral("reminderOthersButton")) : nullptr;
        return button && button->isVisible() ? button->text() : QString();
    }
    QPushButton* button(const QString& title) const
    {
        for (QPushButton* candidate : card() ? card()->findChildren<QPushButton*>() : QList<QPushButton*>()) {
            if (candidate->isVisible() && candidate->text() == title) {
                return candidate;
            }
        }
        return nullptr;
    }
    // The look its button has: "default" for the card's answer, "cancel" beside it.
    QString role(const QString& title) const
    {
        const QPushButton* found = button(title);
        return found ? found->property("alertRole").toString() : QString();
    }
    void click(const QString& title)
    {
        QPushButton* target = button(title);
        ASSERT_NE(target, nullptr) << title.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    QListWidget* list = nullptr;
    QStringList heard;
};

// Each answer reaches the reminder's caller, Escape on the card as "知道了",
// and the next reminder takes the card with one fewer counted.
TEST_F(ReminderBannerTest, EveryAnswerReachesItsCallerAndTheNextReminderShows)
{
    struct Case {
        const char* name;
        std::function<void()> answer;
        QString heard;
    };
    const QList<Case> cases = {
        {"知道了 clicked", [this] { click(QStringLiteral("知道了")); }, "开班会 知道了"},
        {"标为完成 clicked", [this] { click(QStringLiteral("标为完成")); }, "开班会 标为完成"},
        {"Escape on the card",
         [this] {
             // The keys moved to the card, as Tab takes them there.
             QPushButton* known = button(QStringLiteral("知道了"));
             ASSERT_NE(known, nullptr);
             known->setFocus(Qt::TabFocusReason);
             QTest::keyClick(known, Qt::Key_Escape);
             QApplication::processEvents();
         },
         "开班会 知道了"},
    };
    for (const Case& answered : cases) {
        SCOPED_TRACE(answered.name);
        openWindow();
        // Given three reminders, the newest shown
        for (const QString& what :
             {QStringLiteral("交材料"), QStringLiteral("家访"), QStringLiteral("开班会")}) {
            remind(what);
        }
        EXPECT_EQ(shown(), QStringLiteral("其他：开班会"));
        EXPECT_EQ(others(), QStringLiteral("另有 2 条提醒"));

        // When she answers it
        answered.answer();

        // Then its caller heard the answer, and the next newest shows
        EXPECT_EQ(heard, QStringList{answered.heard});
        EXPECT_EQ(shown(), QStringLiteral("其他：家访"));
        EXPECT_EQ(others(), QStringLiteral("另有 1 条提醒"));
    }
}

// "另有 N 条提醒" goes through the others in turn, the newer first; once the
// last is answered the card goes and the window has its whole room again.
TEST_F(ReminderBannerTest, TheOthersShowInTurnAndTheLastAnswerGivesTheRoomBack)
{
    openWindow();
    const int wholeHeight = list->height();
    remind(QStringLiteral("交材料"));
    remind(QStringLiteral("家访"));
    remind(QStringLiteral("开班会"));
    ASSERT_NE(card(), nullptr);
    EXPECT_LT(list->geometry().bottom(), card()->geometry().top());
    EXPECT_EQ(role(QStringLiteral("标为完成")), "default");
    EXPECT_EQ(role(QStringLiteral("知道了")), "cancel");

    QStringList seen;
    for (int turn = 0; turn < 4; ++turn) {
        seen.append(shown());
        click(QStringLiteral("另有 2 条提醒"));
    }
    EXPECT_EQ(seen, QStringList({"其他：开班会", "其他：家访", "其他：交材料", "其他：开班会"}));

    click(QStringLiteral("知道了"));
    click(QStringLiteral("知道了"));
    EXPECT_EQ(shown(), QStringLiteral("其他：开班会"));
    EXPECT_EQ(others(), QString());
    click(QStringLiteral("知道了"));
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(heard, QStringList({"家访 知道了", "交材料 知道了", "开班会 知道了"}));
    EXPECT_EQ(list->height(), wholeHeight);
}

// A reminder that comes while the pointer or the keys are on the card waits
// behind the one she is answering, so her click or Enter answers what she read.
TEST_F(ReminderBannerTest, ANewerReminderWaitsBehindTheOneBeingAnswered)
{
    struct Case {
        const char* name;
        std::function<void()> engage;
    };
    const QList<Case> cases = {
        {"pointer on the card", [this] { QTest::mouseMove(card(), card()->rect().center()); }},
        {"keys on the card",
         [this] {
             window->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
             button(QStringLiteral("知道了"))->setFocus(Qt::TabFocusReason);
         }},
    };
    for (const Case& engaged : cases) {
        SCOPED_TRACE(engaged.name);
        openWindow();
        remind(QStringLiteral("交材料"));
        ASSERT_NE(card(), nullptr);
        engaged.engage();
        QApplication::processEvents();

        remind(QStringLiteral("开班会"));
        EXPECT_EQ(shown(), QStringLiteral("其他：交材料"));
        EXPECT_EQ(others(), QStringLiteral("另有 1 条提醒"));
        click(QStringLiteral("标为完成"));
        EXPECT_EQ(heard, QStringList{"交材料 标为完成"});
        EXPECT_EQ(shown(), QStringLiteral("其他：开班会"));
    }
}

// A reminder that comes while a sheet, an alert or a prompt is open over the
// window waits for it: the card shows, and takes its room, once it closes.
TEST_F(ReminderBannerTest, AReminderWaitsForTheSheetOverTheWindowToClose)
{
    // Given a sheet open over the window, one kept for its next use: closing
    // hides it and leaves it be
    openWindow();
    const int wholeHeight = list->height();
    auto* sheet = new QDialog(window.get());
    sheet->open();
    QApplication::processEvents();

    // When two reminders come, no card shows and the list keeps its room
    remind(QStringLiteral("交材料"));
    remind(QStringLiteral("开班会"));
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(list->height(), wholeHeight);

    // Then once the sheet closes, the newest shows, the other counted
    sheet->accept();
    ASSERT_TRUE(UiTest::waitUntil([this] { return card() != nullptr; }));
    EXPECT_EQ(shown(), QStringLiteral("其他：开班会"));
    EXPECT_EQ(others(), QStringLiteral("另有 1 条提醒"));
    EXPECT_LT(list->geometry().bottom(), card()->geometry().top());
}

// A reminder of a to-do that runs long shows its first three lines, the
// last cut with "…": the card keeps the window's room for her work, in a
// wide window and a narrow one alike.
TEST_F(ReminderBannerTest, ALongReminderShowsItsFirstLinesCut)
{
    const QString whole =
        QStringLiteral("其他：") +
        QStringLiteral("交本周的班级工作总结材料，包括家访记录、学生谈话记录和下周计划。").repeated(12);
    for (const QSize& size : {QSize(800, 520), QSize(420, 860)}) {
        SCOPED_TRACE(size.width());
        openWindow(size);
        ReminderBanner::show(window.get(), QStringLiteral("待办提醒"), whole, [] {}, {});
        QApplication::processEvents();
        ASSERT_NE(card(), nullptr);
        EXPECT_GT(list->height(), size.height() * 2 / 3);
        const auto* message = card()->findChild<ElidedLabel*>(QStringLiteral("reminderMessage"));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), whole);
        EXPECT_TRUE(message->shownText().endsWith(QStringLiteral("…")));
        EXPECT_EQ(message->shownText().count(QLatin1Char('\n')), 2);
        // Alone, 知道了 is the card's answer
        EXPECT_EQ(role(QStringLiteral("知道了")), "default");
    }
}

} // namespace
