/*
 * Exercises small shared widgets the way a user or a caller would: it sets their state from code
 * or sends them synthetic clicks and keys, then checks their accessors, signals and painted
 * pixels. The widget tests build their widget inside the fixture's window() and call showWindow()
 * before they click or grab, so that geometry and painting are real. The symbol tests check
 * drawings directly, and the empty guide is read back through a text document, so neither needs a
 * widget of its own.
 */
#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopValueBox.h"
#include "ui_kit/EmptyGuideFormatter.h"
#include "ui_kit/FloatingCircleButton.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SymbolIcon.h"

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTextDocument>

class CommonViewsTest : public UiKitTest {};

TEST_F(CommonViewsTest, ValueBoxShowsTrimmedTextOrPlaceholderAndReportsTaps)
{
    auto* box = new DesktopValueBox(window());
    box->setGeometry(20, 20, 240, 32);
    int taps = 0;
    box->onTap = [&] { ++taps; };
    box->setPlaceholder(QStringLiteral("请选择"));
    showWindow();

    // Blanks alone count as no text: the three spaces trim to nothing, so the placeholder appears,
    // in its own colour.
    box->setText(QStringLiteral("   "));
    EXPECT_TRUE(box->showsPlaceholder());
    EXPECT_EQ(box->shownText(), QStringLiteral("请选择"));
    auto* label = box->findChild<QLabel*>(QStringLiteral("valueLabel"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), AppTheme::Colors::placeholder().color());

    // Trimming touches only what is displayed. text() still returns the string with its blanks, so
    // a caller reads back exactly what it set.
    box->setText(QStringLiteral("  三年级  "));
    EXPECT_EQ(box->shownText(), QStringLiteral("三年级"));
    EXPECT_EQ(box->text(), QStringLiteral("  三年级  "));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), AppTheme::Colors::title().color());

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST_F(CommonViewsTest, CircleButtonListeningOverridesActiveState)
{
    auto* button = new FloatingCircleButton(FloatingCircleButton::Kind::Mic, window());
    button->move(20, 20);
    showWindow();
    EXPECT_EQ(button->size(), QSize(52, 52));
    EXPECT_EQ(button->accessibleName(), QStringLiteral("语音添加待办"));
    EXPECT_EQ(FloatingCircleButton::accessibleLabel(FloatingCircleButton::Kind::Filter),
              QStringLiteral("筛选"));
    EXPECT_EQ(FloatingCircleButton::accessibleLabel(FloatingCircleButton::Kind::Sort),
              QStringLiteral("排序"));

    // Both points rely on the 52 x 52 size checked above: with the centre at (26, 26), the first
    // lies 25 pixels above it and the second 18 pixels to its left.
    const QPoint edge(26, 1); // on the border at the top middle
    const QPoint fill(8, 26); // inside, left of the symbol
    button->setShowsActiveState(true);
    button->setListening(true);
    // Both flags are on here. Fill and border share one green, so no trace of the active border
    // may show while listening.
    EXPECT_EQ(UiTest::pixelAt(button, fill), 0x16A34Au);
    EXPECT_EQ(UiTest::pixelAt(button, edge), 0x16A34Au);

    // Not listening: card fill, and the active border is violet (blended at its edge)
    button->setListening(false);
    EXPECT_EQ(UiTest::pixelAt(button, fill), 0xFFFFFFu);
    const QColor border(UiTest::pixelAt(button, edge));
    // Grey and white have equal red and blue, a difference of 0, so asking for more than 48 proves
    // a coloured border without fixing the exact blended value.
    EXPECT_GT(border.blue() - border.red(), 0x30);
}

TEST_F(CommonViewsTest, GradientButtonRunsFromPrimaryToPrimaryEnd)
{
    auto* button = new GradientButton(QStringLiteral("保存"), window());
    button->setGeometry(20, 20, 300, 44);
    showWindow();
    const QImage image = button->grab().toImage();
    // The samples lie 15 pixels in from either end of the 300 pixel width. grab() renders at the
    // widget's device pixel ratio, so image and widget coordinates agree at a ratio of 1.
    const QColor left = image.pixelColor(15, 5);
    const QColor right = image.pixelColor(285, 5);
    EXPECT_LT(left.red(), right.red()); // 0x5E... towards 0x8D...
    // The left sample is already 5 % of the way along, so the blue may differ a little from the
    // start colour: 236 to 248 passes around 242.
    EXPECT_NEAR(left.blue(), 0xF2, 6);
}

TEST_F(CommonViewsTest, EverySymbolTheScreensUseHasADrawing)
{
    // Kept by hand: a symbol that a screen starts to use is covered by this test only once its
    // name is added here.
    const QStringList symbols{"chevron.down",
                              "chevron.right",
                              "chevron.left",
                              "checkmark",
                              "checkmark.circle.fill",
                              "minus.circle.fill",
                              "plus",
                              "pencil",
                              "trash",
                              "line.3.horizontal",
                              "line.3.horizontal.decrease.circle",
                              "arrow.up.arrow.down.circle",
                              "arrow.right.arrow.left",
                              "arrow.left.arrow.right",
                              "arrow.up.doc.fill",
                              "mic.fill",
                              "house.fill",
                              "person.crop.circle",
                              "person.2.fill",
                              "person.3.fill",
                              "star.fill",
                              "flag.fill",
                              "book.fill",
                              "tag.fill",
                              "bolt.fill",
                              "app.fill",
                              "lock.shield.fill",
                              "doc.text.fill",
                              "doc.text.magnifyingglass",
                              "square.and.pencil",
                              "pencil.and.outline",
                              "square.grid.2x2",
                              "square.grid.2x2.fill",
                              "square.on.square",
                              "chart.bar.fill",
                              "checklist",
                              "calendar",
                              "sparkles",
                              "hourglass",
                              "circle"};
    for (const QString& symbol : symbols) {
        EXPECT_TRUE(SymbolIcon::hasDrawing(symbol)) << symbol.toStdString();
        EXPECT_FALSE(SymbolIcon::icon(symbol).isNull()) << symbol.toStdString();
    }
    // A tinted drawing takes the tint
    const QImage star = SymbolIcon::pixmap(QStringLiteral("star.fill"), 24, QColor(0xC2410C)).toImage();
    // (12, 12) is the middle of the 24 pixel star, well inside the filled shape, and the mask
    // drops the alpha byte before comparing.
    EXPECT_EQ(star.pixel(12, 12) & 0xFFFFFF, 0xC2410Cu);
    // An unknown name must give a null result rather than some substitute picture.
    EXPECT_TRUE(SymbolIcon::tinted(QStringLiteral("no.such.symbol"), Qt::red).isNull());
}

TEST_F(CommonViewsTest, ASymbolIsDrawnForThePixelRatioOfTheScreenThatAsks)
{
    // A window moved between a projector at 100 % and a laptop at 200 %, both ways
    const QColor tint(0xC2410C);
    // Ratios 1 and 2 come back after another ratio was asked for, so a drawing kept from an
    // earlier call and returned for the wrong screen would fail on its size. The device pixels are
    // 16 times the ratio, for example 16 x 1.5 = 24.
    const struct {
        qreal ratio;
        int devicePixels;
    } screens[] = {{1, 16}, {2, 32}, {1, 16}, {1.5, 24}, {2, 32}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.ratio);
        const QPixmap drawn = SymbolIcon::pixmap(QStringLiteral("phone.fill"), 16, tint, screen.ratio);
        EXPECT_EQ(drawn.devicePixelRatio(), screen.ratio);
        EXPECT_EQ(drawn.size(), QSize(screen.devicePixels, screen.devicePixels));
        // Whatever the ratio, the layout size stays 16: 24 device pixels / 1.5 = 16.
        EXPECT_EQ(drawn.deviceIndependentSize(), QSizeF(16, 16));
    }
}

TEST_F(CommonViewsTest, SegmentedControlReportsOnlyTheTeachersClicks)
{
    auto* control = new SegmentedControl({QStringLiteral("全部学生"), QStringLiteral("仅异常")}, 0, window());
    // Styled before it is resized, so that the size hint is taken from the control as it will be
    // shown.
    AppLayout::styleSegmented(control);
    control->move(20, 20);
    control->resize(control->sizeHint());
    showWindow();
    QList<int> reported;
    QObject::connect(control, &SegmentedControl::valueChanged, [&](int index) { reported.append(index); });

    // Changes made from code stay silent. Ending on 0 also matters for the next step: the click on
    // segment 1 is then a real change.
    control->setSelectedIndex(1);
    control->setSelectedIndex(0);
    EXPECT_TRUE(reported.isEmpty());

    // The second click lands on the segment already selected and must not be reported again, hence
    // a single 1 in the list.
    QTest::mouseClick(control, Qt::LeftButton, {}, control->segmentRect(1).center());
    QTest::mouseClick(control, Qt::LeftButton, {}, control->segmentRect(1).center());
    EXPECT_EQ(reported, QList<int>{1});
    EXPECT_EQ(control->selectedIndex(), 1);
    EXPECT_EQ(control->font().pixelSize(), 15);

    // The keyboard chooses too, once Tab reached it: Left and Right stop at the ends
    EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus);
    reported.clear();
    // Starting at 1, Right has nowhere to go and reports nothing, Left moves to 0, the second Left
    // stays there, End moves to 1 and Home back to 0. That leaves the reports 0, 1, 0.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_End, Qt::Key_Home}) {
        QTest::keyClick(control, key);
    }
    EXPECT_EQ(reported, QList<int>({0, 1, 0}));
    EXPECT_EQ(control->selectedIndex(), 0);
}

TEST_F(CommonViewsTest, EmptyGuideReadsTitleThenStepsThenFootnote)
{
    // Parsing the HTML and comparing plain text checks what the reader sees, whatever markup the
    // formatter uses.
    QTextDocument document;
    document.setHtml(
        EmptyGuideFormatter::attributedText(QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("T\nA\nB"));

    // Without steps an empty line still separates title and footnote. The angle brackets must be
    // escaped by the formatter, or the document would take "<注>" for a tag and drop it.
    document.setHtml(EmptyGuideFormatter::attributedText(QStringLiteral("T"), {}, QStringLiteral("<注>")));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("T\n\n<注>"));
}
