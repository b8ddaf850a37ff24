#include "ShellScreenTest.h"
#include "shell/MacSidebarController.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/SegmentedControl.h"

#include <QImage>
#include <QPalette>
#include <cmath>

// The selected title of every segmented control on the sidebar's screens can
// be read in the light and the dark look.
namespace {

double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the selected segment's title against the segment behind
// it, as drawn: the background is read beside the title, the title is the
// drawn pixel that differs most from it.
double selectedTitleContrast(SegmentedControl* control)
{
    const QImage image = control->grab().toImage();
    const QRect segment = control->segmentRect(control->selectedIndex());
    const QRgb background = image.pixel(segment.left() + 6, segment.center().y());
    const int titleWidth =
        control->fontMetrics().horizontalAdvance(control->items().at(control->selectedIndex()));
    const QRect title(segment.center().x() - titleWidth / 2, segment.top() + 4, titleWidth,
                      segment.height() - 8);
    double best = 1;
    for (int y = title.top(); y <= title.bottom(); ++y) {
        for (int x = title.left(); x <= title.right(); ++x) {
            best = std::max(best, contrast(background, image.pixel(x, y)));
        }
    }
    return best;
}

class SegmentedLooksTest : public ShellScreenTest {
protected:
    void TearDown() override
    {
        QApplication::setPalette(QPalette());
        QApplication::processEvents();
        ShellScreenTest::TearDown();
    }

    static void useLook(bool dark)
    {
        UiTest::usePaletteLook(dark);
        ASSERT_EQ(AppTheme::instance().isDark(), dark);
    }
};

TEST_F(SegmentedLooksTest, EverySelectedSegmentTitleIsReadableInBothLooks)
{
    addStudent(QStringLiteral("s1"), ClassStore::shared().currentClassId());
    int checked = 0;
    for (const bool dark : {false, true}) {
        useLook(dark);
        for (const MacSidebarSection& section : MacSidebarController::makeSections()) {
            for (const MacSidebarItem& item : section.items) {
                root->open(item.destination);
                QApplication::processEvents();
                for (SegmentedControl* control : top()->findChildren<SegmentedControl*>()) {
                    if (!control->isVisibleTo(top()) || control->selectedIndex() < 0) {
                        continue;
                    }
                    ++checked;
                    EXPECT_GE(selectedTitleContrast(control), 4.5)
                        << item.title.toStdString() << " " << control->objectName().toStdString()
                        << (dark ? " dark" : " light");
                }
            }
        }
    }
    // 工作留痕, 错题本, 评语管理, 倒数日 and more show one in each look.
    EXPECT_GE(checked, 8);
}

} // namespace
