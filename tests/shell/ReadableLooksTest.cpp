#include "ShellScreenTest.h"
#include "platform/Clock.h"
#include "shell/MacSidebarController.h"
#include "timetable/TimetableSlotButton.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/SegmentedControl.h"

#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <cmath>
#include <functional>

// What the sidebar's screens draw in the program's own colours can be read in
// the light and the dark look, whatever the desktop's palette holds.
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

// The drawn pixel in `area` that differs most from `background`, as a contrast ratio.
double strongestContrast(const QImage& image, QRgb background, const QRect& area)
{
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            best = std::max(best, contrast(background, image.pixel(x, y)));
        }
    }
    return best;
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
    return strongestContrast(image, background, title);
}

// The contrast of an empty field's placeholder against the field, as drawn:
// the background is read at its right end, past the text.
double placeholderContrast(QLineEdit* field)
{
    const QImage image = field->grab().toImage();
    const QRgb background = image.pixel(image.width() - 8, image.height() / 2);
    const int textWidth = field->fontMetrics().horizontalAdvance(field->placeholderText());
    // Past a leading magnifier, inside the focus ring.
    const QRect text(32, 6, std::min(textWidth, image.width() - 64), image.height() - 12);
    return strongestContrast(image, background, text);
}

// The contrast of a centred caption's text against its own fill, as drawn:
// the fill is read near its left end, beside the text.
double captionContrast(QLabel* caption)
{
    const QImage image = caption->grab().toImage();
    const QRgb background = image.pixel(8, image.height() / 2);
    const int textWidth = caption->fontMetrics().horizontalAdvance(caption->text());
    const QRect text((image.width() - textWidth) / 2, 4, textWidth, image.height() - 8);
    return strongestContrast(image, background, text);
}

// The contrast between the fills of two cells, each read at its left end.
double fillContrast(QWidget* a, QWidget* b)
{
    const auto fill = [](QWidget* cell) { return cell->grab().toImage().pixel(8, cell->height() / 2); };
    return contrast(fill(a), fill(b));
}

class ReadableLooksTest : public ShellScreenTest {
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

    void openSidebarItem(const QString& title)
    {
        for (const MacSidebarSection& section : MacSidebarController::makeSections()) {
            for (const MacSidebarItem& item : section.items) {
                if (item.title == title) {
                    root->open(item.destination);
                    QApplication::processEvents();
                }
            }
        }
    }

    // The cell of 第1节 on `day` in the timetable on top.
    TimetableSlotButton* firstPeriodOn(TimetableWeekday day) const
    {
        for (TimetableSlotButton* cell : top()->findChildren<TimetableSlotButton*>()) {
            if (cell->isVisibleTo(top()) && cell->weekday == day && cell->period &&
                cell->period->title == QStringLiteral("第1节")) {
                return cell;
            }
        }
        return nullptr;
    }

    // Runs `check` on every screen of the sidebar, in the light and then the
    // dark look; `desktop` gives the dark desktop palette more of its colours.
    void onEverySidebarScreenInBothLooks(const std::function<void(const QString& where)>& check,
                                         const std::function<void(QPalette&)>& desktop = {})
    {
        for (const bool dark : {false, true}) {
            useLook(dark);
            if (dark && desktop) {
                QPalette palette = QApplication::palette();
                desktop(palette);
                QApplication::setPalette(palette);
                QApplication::processEvents();
            }
            for (const MacSidebarSection& section : MacSidebarController::makeSections()) {
                for (const MacSidebarItem& item : section.items) {
                    root->open(item.destination);
                    QApplication::processEvents();
                    check(item.title + (dark ? QStringLiteral(" dark") : QStringLiteral(" light")));
                }
            }
        }
    }
};

TEST_F(ReadableLooksTest, EverySelectedSegmentTitleIsReadableInBothLooks)
{
    addStudent(QStringLiteral("s1"), ClassStore::shared().currentClassId());
    int checked = 0;
    onEverySidebarScreenInBothLooks([&](const QString& where) {
        for (SegmentedControl* control : top()->findChildren<SegmentedControl*>()) {
            if (!control->isVisibleTo(top()) || control->selectedIndex() < 0) {
                continue;
            }
            ++checked;
            EXPECT_GE(selectedTitleContrast(control), 4.5)
                << where.toStdString() << " " << control->objectName().toStdString();
        }
    });
    // 工作留痕, 错题本, 评语管理, 倒数日 and more show one in each look.
    EXPECT_GE(checked, 8);
}

// A dark desktop palette whose hint colour is half-transparent black (as a
// KDE colour scheme that names none gives) leaves the fields' hints readable.
TEST_F(ReadableLooksTest, EverySearchFieldsHintIsReadableInBothLooks)
{
    addStudent(QStringLiteral("s1"), ClassStore::shared().currentClassId());
    int checked = 0;
    onEverySidebarScreenInBothLooks([&](const QString& where) {
        for (QLineEdit* field : top()->findChildren<QLineEdit*>()) {
            if (!field->isVisibleTo(top()) || !field->text().isEmpty() || field->placeholderText().isEmpty()) {
                continue;
            }
            ++checked;
            // Hints are a light grey by design; hidden in the field's own colour they must not be.
            EXPECT_GE(placeholderContrast(field), 2.0) << where.toStdString() << " "
                                                       << field->objectName().toStdString();
        }
    }, [](QPalette& palette) {
        palette.setColor(QPalette::Base, QColor(0x18, 0x18, 0x18));
        palette.setColor(QPalette::Text, QColor(0xEB, 0xEB, 0xEB));
        palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    });
    // The roster, roll call, behaviour, comments and homework show one in each look.
    EXPECT_GE(checked, 6);
}

// The board captions (讲台) and the timetable's today keep their text readable,
// and today's empty cells stay a faint tint of the others, in both looks.
TEST_F(ReadableLooksTest, BoardCaptionsAndTodaysColumnReadInBothLooks)
{
    // A Wednesday, which the five-day week shows
    Clock::setFixed(QDateTime(QDate(2025, 3, 19), QTime(9, 0)));
    addStudent(QStringLiteral("s1"), ClassStore::shared().currentClassId());
    const struct {
        const char* screen;
        const char* caption;
    } captions[] = {{"座位表", "seatingBoard"}, {"考勤", "attendancePodium"}, {"课程表", "gridTodayHeader"}};
    for (const bool dark : {false, true}) {
        useLook(dark);
        const std::string look = dark ? " dark" : " light";
        for (const auto& c : captions) {
            openSidebarItem(QString::fromUtf8(c.screen));
            auto* caption = top()->findChild<QLabel*>(QString::fromLatin1(c.caption));
            ASSERT_NE(caption, nullptr) << c.caption;
            EXPECT_GE(captionContrast(caption), 4.5) << c.caption << look;
        }
        // 课程表 is on top
        TimetableSlotButton* today = firstPeriodOn(TimetableWeekday::Wednesday);
        TimetableSlotButton* tomorrow = firstPeriodOn(TimetableWeekday::Thursday);
        ASSERT_TRUE(today && tomorrow);
        EXPECT_LT(fillContrast(today, tomorrow), 1.3) << look;
    }
}

} // namespace
