/*
 * Checks that the home and settings panes can be scrolled to their end in an 800 by 520 window,
 * with the wheel and with the keyboard. One loop serves both panes, driven by a table of
 * destination, scroll area name and a function that finds the last line. Each pass waits for the
 * layout, makes sure the last line starts out of view, and only then scrolls.
 */
#include "ShellScreenTest.h"
#include "shell/MacFeatureCell.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

class PaneScrollingTest : public ShellScreenTest {
protected:
    // Maps the widget into viewport coordinates and asks for its full rectangle, so a line cut off
    // at an edge does not count as shown.
    static bool showsWhole(QScrollArea* scroll, QWidget* widget)
    {
        const QRect inViewport(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
        return scroll->viewport()->rect().contains(inViewport);
    }

    // Sends one notch of the wheel straight to the middle of the viewport. An angle of -120 turns
    // it towards the user, which scrolls down.
    static void wheelDown(QScrollArea* scroll)
    {
        QWidget* viewport = scroll->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
};

TEST_F(PaneScrollingTest, BothPanesScrollToTheirLastLineInTheSmallestWindow)
{
    struct Case {
        FeatureDestination destination;
        QString scrollName;
        // A function and not a widget, since it is looked up in the pane that is on top once the
        // destination is open.
        std::function<QWidget*(QWidget*)> lastLine;
    };
    const QList<Case> cases{
        {FeatureDestination::home(), QStringLiteral("homeScroll"),
         [](QWidget* pane) { return pane->findChildren<MacFeatureCell*>().last(); }},
        {FeatureDestination::mine(), QStringLiteral("mineScroll"),
         [](QWidget* pane) { return pane->findChild<QLabel*>(QStringLiteral("versionLabel")); }},
    };
    root->resize(800, 520);
    for (const Case& c : cases) {
        // Given the pane in a window of the smallest size
        root->open(c.destination);
        auto* scroll = top()->findChild<QScrollArea*>(c.scrollName);
        ASSERT_NE(scroll, nullptr) << c.scrollName.toStdString();
        QScrollBar* bar = scroll->verticalScrollBar();
        QWidget* last = c.lastLine(top());
        // Waits until the scroll range reaches the last line. With a viewport 460 high and that
        // line ending at 900, the maximum has to be at least 440.
        ASSERT_TRUE(UiTest::waitUntil([&] {
            const int lastBottom = last->mapTo(scroll->widget(), QPoint(0, last->height())).y();
            return bar->maximum() > 0 && bar->maximum() + scroll->viewport()->height() >= lastBottom;
        })) << c.scrollName.toStdString();
        // Without this, the final check could pass with no scrolling at all.
        EXPECT_FALSE(showsWhole(scroll, last)) << c.scrollName.toStdString();

        // When the teacher turns the wheel, pages down and presses End
        scroll->setFocus();
        wheelDown(scroll);
        EXPECT_GT(bar->value(), 0) << c.scrollName.toStdString();
        // Back to 0, so that the next check measures Page Down alone and not what the wheel left.
        QTest::keyClick(scroll, Qt::Key_Home);
        EXPECT_EQ(bar->value(), 0) << c.scrollName.toStdString();
        QTest::keyClick(scroll, Qt::Key_PageDown);
        EXPECT_GT(bar->value(), 0) << c.scrollName.toStdString();
        QTest::keyClick(scroll, Qt::Key_End);

        // Then the pane's last line shows whole
        EXPECT_EQ(bar->value(), bar->maximum()) << c.scrollName.toStdString();
        EXPECT_TRUE(showsWhole(scroll, last)) << c.scrollName.toStdString();
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << c.scrollName.toStdString();
    }
}

} // namespace
