#pragma once

#include "NavigationStackFixture.h"
#include "UiTestHelpers.h"
#include "platform/NotificationCenter.h"
#include "storage/ScoreExam.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/ScreenRegistry.h"
#include "ui_kit/ViewController.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QToolButton>
#include <memory>

// A shown navigation stack to open the student screens in, with helpers that
// act as the teacher does, and a count of studentDataDidChange posts.
class StudentScreenTest : public NavigationStackFixture {
protected:
    void SetUp() override
    {
        NavigationStackFixture::SetUp();
        ScreenRegistry::shared() = ScreenRegistry();
        observer_ = std::make_unique<QObject>();
        NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, observer_.get(),
                                                 [this](const QVariantMap&) { ++studentPosts; });
    }

    void TearDown() override
    {
        NavigationStackFixture::TearDown();
        observer_.reset();
        ScreenRegistry::shared() = ScreenRegistry();
    }

    std::optional<QDateTime> fixedNow() const override { return std::nullopt; }
    ViewController* makeRoot() override { return nullptr; }

    // Types `text` key by key, as the teacher does; any character, not only ASCII.
    static void typeInto(QWidget* field, const QString& text)
    {
        for (const QChar character : text) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
        QApplication::processEvents();
    }

    // The open action popover: its title, message, then every row.
    static QStringList popoverTexts()
    {
        PopoverHost* host = PopoverHost::current();
        if (!host) {
            return {"<no popover>"};
        }
        QStringList texts;
        for (const char* name : {"desktopActionsTitle", "desktopActionsMessage"}) {
            if (auto* label = host->findChild<QLabel*>(name)) {
                texts << label->text();
            }
        }
        auto* list = host->findChild<QListWidget*>();
        for (int row = 0; list && row < list->count(); ++row) {
            texts << list->item(row)->text();
        }
        return texts;
    }

    // Clicks the row of the open popover that reads `text`.
    static void pickInPopover(const QString& text)
    {
        PopoverHost* host = PopoverHost::current();
        ASSERT_NE(host, nullptr) << text.toStdString();
        auto* list = host->findChild<QListWidget*>();
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QPointer<PopoverHost> picked(host);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        UiTest::waitUntil([&picked] { return picked.isNull() || !picked->isVisible(); });
        QApplication::processEvents();
    }

    // Answers the alert on screen with `button`; returns its title and message.
    static QStringList answerAlert(const QString& button = QStringLiteral("知道了"))
    {
        QMessageBox* box = UiTest::waitForMessageBox();
        if (!box) {
            return {"<no alert>"};
        }
        const QStringList shown{box->text(), box->informativeText()};
        UiTest::clickMessageBoxButton(box, button);
        QApplication::processEvents();
        return shown;
    }

    // An exam of the current class with the given marks by student id.
    static void addExam(const Subject& subject, const QString& day, const QHash<QString, std::optional<double>>& marks)
    {
        ScoreExam exam = ScoreExam::blank(ClassStore::shared().currentClassId());
        exam.title = subject.code() + day;
        exam.subject = subject;
        exam.examDate = day;
        exam.fullScore = 150;
        store().saveExam(exam);
        store().saveExamScores(exam.localId, marks);
    }

    int studentPosts = 0;

private:
    std::unique_ptr<QObject> observer_;
};
