#include "ShellScreenTest.h"
#include "shell/ClassCell.h"
#include "shell/ClassManageViewController.h"
#include "shell/WorkbenchStatusSources.h"
#include "ui_kit/ElidedLabel.h"

#include <QScrollArea>
#include <QScrollBar>

// A class name longer than any pane is wide, in the smallest window.
namespace {

class LongNamesTest : public ShellScreenTest {
protected:
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        const SchoolClass schoolClass = addClass(
            longName, QStringLiteral("二〇二六学年第一学期理科实验班，周三下午有社团活动和家长开放日"));
        ClassStore::shared().switchTo(schoolClass.localId);
        root->resize(800, 520);
        QApplication::processEvents();
    }

    // The label shows one line ending in "…", and its whole text is kept.
    void expectCut(QWidget* scope, const QString& name) const
    {
        auto* label = scope->findChild<ElidedLabel*>(name);
        ASSERT_NE(label, nullptr) << name.toStdString();
        ASSERT_TRUE(UiTest::waitUntil([&] { return label->shownText().endsWith(QStringLiteral("…")); }))
            << name.toStdString() << " shows " << label->shownText().toStdString();
        EXPECT_EQ(label->text(), longName);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->shownText()), label->contentsRect().width());
    }

    // Nothing inside the pane is wider than what the pane shows.
    static void expectNoWiderThan(QScrollArea* scroll, QWidget* row)
    {
        const QRect inViewport(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size());
        EXPECT_LE(inViewport.right(), scroll->viewport()->rect().right()) << row->objectName().toStdString();
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    }

    const QString longName =
        QStringLiteral("二〇二六届高一年级（3）班理科实验班暨数学物理拔尖创新人才培养试点班级");
};

TEST_F(LongNamesTest, TheNameEndsInAnEllipsisInTheSidebarTheWorkbenchTheHubAndTheClassList)
{
    // The sidebar caption, the workbench's bar title and its hero
    expectCut(root.get(), QStringLiteral("sidebarClassCaption"));
    expectCut(nav()->navigationBar(), QStringLiteral("navigationTitle"));
    expectCut(top(), QStringLiteral("heroTitle"));
    expectNoWiderThan(top()->findChild<QScrollArea*>("homeScroll"), top()->findChild<QWidget*>("heroTitle"));

    // The settings hub's profile card
    MineViewController* hub = openHub();
    expectCut(hub, QStringLiteral("profileName"));
    expectNoWiderThan(hub->findChild<QScrollArea*>("mineScroll"), hub->findChild<QWidget*>("profileCard"));

    // The class list's row
    press(hub, "mineRow:切换班级");
    auto* list = qobject_cast<ClassManageViewController*>(top());
    ASSERT_NE(list, nullptr);
    ClassCell* row = list->cells().last();
    ASSERT_EQ(row->nameLabel()->text(), longName);
    expectCut(row, QStringLiteral("className"));
    expectNoWiderThan(list->findChild<QScrollArea*>("classTable"), row);
}

} // namespace

namespace {

class LongStatusLinesTest : public ShellScreenTest {};

// What a two- or three-line label shows: at most that many lines, each within
// its width, the last ending in "…", and its whole text kept.
void expectLinesCut(ElidedLabel* label, const QString& text, int lines)
{
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(UiTest::waitUntil([&] { return label->shownText().endsWith(QStringLiteral("…")); }))
        << label->shownText().toStdString();
    EXPECT_EQ(label->text(), text);
    const QStringList shown = label->shownText().split('\n');
    EXPECT_EQ(shown.size(), lines);
    for (const QString& line : shown) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width());
    }
    EXPECT_LE(lines * label->fontMetrics().lineSpacing(), label->contentsRect().height());
}

} // namespace

TEST_F(LongStatusLinesTest, AStatusLineTooLongForItsCardEndsItsSecondLineInAnEllipsis)
{
    const QString line =
        QStringLiteral("今日值日：第二组，擦黑板、扫地、拖地、倒垃圾、整理讲台、关灯关窗、检查门锁");
    WorkbenchStatusSources& sources = WorkbenchStatusSources::shared();
    const WorkbenchStatusSources saved = sources;
    sources.dutyBanner = [line] { return line; };
    root->resize(800, 520);
    StoreNotifications::post(StoreNotifications::dutyDidChange);
    QApplication::processEvents();

    ElidedLabel* duty = nullptr;
    for (auto* label : top()->findChildren<ElidedLabel*>("statusCardSubtitle")) {
        if (label->text() == line) {
            duty = label;
        }
    }
    expectLinesCut(duty, line, 2);

    // A short line shows whole on one line
    auto* todo = top()->findChildren<ElidedLabel*>("statusCardSubtitle").first();
    EXPECT_EQ(todo->shownText(), todo->text());
    sources = saved;
}
