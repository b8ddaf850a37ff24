/*
 * Exercises photo text recognition at two levels: the pure step that turns observations into text,
 * and the calls that answer through a completion. colourEngine replaces the real engine where only
 * the plumbing matters, so a photo's colour decides its text. The asynchronous tests hand
 * recordInto to the call and then wait until Outcome holds a result. The last two tests read a
 * drawn page with no stub installed, which is why TearDown has to clear the engine after each
 * test.
 */
#include "KivoraTest.h"
#include "UiTestHelpers.h"
#include "mistakes/MistakeOCR.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <optional>

namespace {

TextObservation line(double x, double centreY, const QString& text, double confidence = 0.9)
{
    constexpr double height = 0.01;
    return TextObservation{QRectF(x, centreY - height / 2, 0.2, height), text, confidence};
}

// Photos told apart by colour: red reads "t1", blue "t3", anything else is blank.
QList<TextObservation> colourEngine(const QImage& image)
{
    // One pixel is enough, since filled paints the whole image in a single colour.
    const QColor colour = image.pixelColor(0, 0);
    if (colour == Qt::red) {
        return {line(0.1, 0.5, "t1")};
    }
    if (colour == Qt::blue) {
        return {line(0.1, 0.5, "t3")};
    }
    return {};
}

QImage filled(const QColor& colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The completion's result and whether it ran on the main thread.
struct Outcome {
    // Stays empty until the completion has run, which is what the waiting loops poll for.
    std::optional<MistakeOCR::Result> result;
    bool onMainThread = false;
};

// The completion keeps a reference to outcome, so the Outcome must stay alive until the completion
// has run.
MistakeOCR::Completion recordInto(Outcome& outcome)
{
    return [&outcome](const MistakeOCR::Result& result) {
        outcome.result = result;
        outcome.onMainThread = QThread::currentThread() == qApp->thread();
    };
}

// A photo waits for the worker, which may still be loading the real engine
// for a screen test that ran before (the editor prepares it when it opens):
// seconds on a busy machine.
constexpr int kWorkerWaitMs = 60000;

const QString kNoText = QStringLiteral("没有识别到文字。请把题目拍清楚、避免反光，或改用手打。");

} // namespace

class MistakeOCRTest : public KivoraTest {
protected:
    void TearDown() override
    {
        // An empty engine removes the stub. Without this, colourEngine would still answer in the
        // tests that read a printed page, and they would get no text.
        MistakeOCR::setEngine({});
        KivoraTest::TearDown();
    }
};

TEST_F(MistakeOCRTest, LinesAreOrderedFilteredAndJoined)
{
    struct Case {
        const char* name;
        QList<TextObservation> observations;
        QString expected;
    };
    // A larger centreY is higher on the page: in the second case 0.43 comes before 0.40 although
    // it stands further right. The first two cases bracket the row tolerance: 0.01 apart still
    // counts as one row, ordered by x, while 0.03 apart counts as two.
    const QList<Case> cases{
        {"one row, centres 0.01 apart: left word first",
         {line(0.6, 0.50, "右"), line(0.1, 0.51, "左")},
         "左\n右"},
        {"centres 0.03 apart: the upper line first",
         {line(0.1, 0.40, "下"), line(0.6, 0.43, "上")},
         "上\n下"},
        {"ties keep the input order",
         {line(0.1, 0.5, "甲"), line(0.1, 0.5, "乙"), line(0.1, 0.5, "丙")},
         "甲\n乙\n丙"},
        {"confidence 0.25 kept, 0.24 dropped",
         {line(0.1, 0.8, "留", 0.25), line(0.1, 0.6, "去", 0.24)},
         "留"},
        {"a reading of spaces dropped, others trimmed",
         {line(0.1, 0.8, "   "), line(0.1, 0.6, "  题目 \n")},
         "题目"},
        {"nothing usable", {line(0.1, 0.8, "x", 0.1)}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MistakeOCR::joinedText(c.observations), c.expected) << c.name;
    }
}

TEST_F(MistakeOCRTest, SeveralPhotosJoinTheirTextsAndBlankOnesAreSkipped)
{
    MistakeOCR::setEngine(colourEngine);
    struct Case {
        QList<QImage> images;
        std::optional<QString> text;
    };
    // Texts are joined by an empty line, and a blank photo between two others leaves no extra gap.
    // An unreadable photo (a null QImage) is passed over instead of failing the batch. An empty
    // list ends like a list of blank photos, without text.
    const QList<Case> cases{
        {{filled(Qt::red), filled(Qt::white), filled(Qt::blue)}, QStringLiteral("t1\n\nt3")},
        {{}, std::nullopt},
        {{filled(Qt::white)}, std::nullopt},
        {{QImage(), filled(Qt::blue)}, QStringLiteral("t3")},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        MistakeOCR::recognizeAll(c.images, recordInto(outcome));
        ASSERT_TRUE(UiTest::waitUntil([&] { return outcome.result.has_value(); }, kWorkerWaitMs));
        EXPECT_TRUE(outcome.onMainThread);
        EXPECT_EQ(outcome.result->text, c.text);
        // Text and error exclude each other: with text the message is empty, without text it is
        // kNoText.
        EXPECT_EQ(outcome.result->errorMessage, c.text ? QString() : kNoText);
    }
}

TEST_F(MistakeOCRTest, OnePhotoReportsOnTheMainThreadAlsoWhenItFailsAtOnce)
{
    MistakeOCR::setEngine(colourEngine);
    struct Case {
        QImage image;
        std::optional<QString> text;
        QString error;
    };
    // A single null image has its own message, unlike in a batch, where it is skipped.
    const QList<Case> cases{
        {filled(Qt::red), QStringLiteral("t1"), QString()},
        {filled(Qt::white), std::nullopt, kNoText},
        {QImage(), std::nullopt, QStringLiteral("无法读取这张图")},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        MistakeOCR::recognize(c.image, recordInto(outcome));
        // Nothing has processed events since the call, so a result here would mean the completion
        // ran inside recognize. The null image matters most, as its failure needs no reading at
        // all.
        EXPECT_FALSE(outcome.result.has_value()) << "the completion never runs inside the call";
        ASSERT_TRUE(UiTest::waitUntil([&] { return outcome.result.has_value(); }, kWorkerWaitMs));
        EXPECT_TRUE(outcome.onMainThread);
        EXPECT_EQ(outcome.result->text, c.text);
        EXPECT_EQ(outcome.result->errorMessage, c.error);
    }
}

namespace {

// Share of the characters of `expected` (spaces aside) found in `read`.
double recovered(const QString& expected, const QString& read)
{
    // Each match is removed from this copy, so repeated characters must be read as often as they
    // are expected. With "aab" expected and "ab" read, the second a finds nothing and the share is
    // 2 of 3. The order of the characters is not checked.
    QString rest = read;
    int found = 0;
    int total = 0;
    for (const QChar ch : expected) {
        if (ch.isSpace()) {
            continue;
        }
        ++total;
        const qsizetype at = rest.indexOf(ch);
        if (at >= 0) {
            ++found;
            rest.remove(at, 1);
        }
    }
    // An expected text of spaces only gives 0 instead of dividing by zero.
    return total ? double(found) / total : 0;
}

const QString kPrintedChinese = QStringLiteral("小明买了三支铅笔，每支两元。");
const QString kPrintedEnglish = QStringLiteral("How much did he pay in total?");

QImage printedLines()
{
    QImage page(900, 220, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(32);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The point is the start of the baseline, not the top of the text. Baselines 80 pixels apart
    // keep the 32 pixel lines clearly separate, so each should be read as its own line.
    painter.drawText(QPoint(40, 80), kPrintedChinese);
    painter.drawText(QPoint(40, 160), kPrintedEnglish);
    return page;
}

} // namespace

TEST_F(MistakeOCRTest, PrintedChineseAndEnglishLinesAreReadTopLineFirst)
{
    const QString text = MistakeOCR::recognizeSync(printedLines());
    const QStringList lines = text.split('\n');
    // An assertion that stops the test, because lines[0] and lines[1] are indexed next.
    ASSERT_GE(lines.size(), 2) << text.toStdString();
    // The Chinese line has 14 characters, so 0.9 allows one miss (13/14 is 0.93, 12/14 is 0.86).
    // The English one has 23 without its spaces and allows two.
    EXPECT_GE(recovered(kPrintedChinese, lines[0]), 0.9) << text.toStdString();
    EXPECT_GE(recovered(kPrintedEnglish, lines[1]), 0.9) << text.toStdString();

    QImage blank(600, 400, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(messageOf([&] { MistakeOCR::recognizeSync(blank); }), kNoText);
}

TEST_F(MistakeOCRTest, ThePreparedWorkerSaysWhenItIsReadyAndReadsAsAnUnpreparedEngine)
{
    const QImage page = printedLines();
    // Has to be read before prepare is called, as it is the reference for the prepared reading
    // below.
    const QString unprepared = MistakeOCR::recognizeSync(page);

    int ready = 0;
    bool onMainThread = true;
    const auto count = [&] {
        ++ready;
        // Once one callback arrives on another thread the flag stays false, so a later correct one
        // cannot hide it.
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
    };
    MistakeOCR::prepare(count);
    // The second request comes before the first is answered, and each must still get its own
    // callback, hence the wait for 2.
    MistakeOCR::prepare(count);
    EXPECT_EQ(ready, 0) << "the worker answers later";
    ASSERT_TRUE(UiTest::waitUntil([&] { return ready == 2; }, 60000));
    EXPECT_TRUE(onMainThread);

    Outcome outcome;
    MistakeOCR::recognize(page, recordInto(outcome));
    ASSERT_TRUE(UiTest::waitUntil([&] { return outcome.result.has_value(); }, 60000));
    EXPECT_EQ(outcome.result->text, unprepared);
}
