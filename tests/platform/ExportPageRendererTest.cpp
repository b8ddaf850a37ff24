/*
 * Checks the path from export blocks to finished pages at three depths. ExportPagination is fed
 * bare line heights, so breaks and page sizes can be worked out by hand; ExportPageRenderer is
 * asked for the lines it measures; and its JPEG files, PDF files and page images are read back by
 * pixel or through pdfinfo and pdftotext. Lengths are in points on a page 720 wide with 36 at each
 * side of the text, and images hold two pixels per point. The colour in testStyle() is the one the
 * JPEG test looks for in the bar.
 */
#include "platform/ExportPageRenderer.h"

#include "ExternalTool.h"
#include "KivoraTest.h"
#include "platform/AppPaths.h"
#include "platform/ExportFile.h"
#include "platform/ExportFont.h"
#include "platform/ExportPagination.h"
#include "platform/ExportRenderError.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtMath>
#include <gtest/gtest.h>

using ExportPagination::Line;
using ExportPagination::Page;
using Kind = ExportPageBlock::Kind;

namespace {

// Takes pairs of height and spacing and leaves the list of breaks empty, so paginate() has to keep
// each line whole.
QList<Line> linesOf(std::initializer_list<std::pair<qreal, qreal>> heightsAndSpacings)
{
    QList<Line> lines;
    for (const auto& [height, spacing] : heightsAndSpacings) {
        lines.append({height, spacing, {}});
    }
    return lines;
}

// Counts pieces, not lines: a line split over two pages counts once on each.
QList<qsizetype> lineCounts(const QList<Page>& pages)
{
    QList<qsizetype> counts;
    for (const Page& page : pages) {
        counts.append(page.pieces.size());
    }
    return counts;
}

ExportPageStyle testStyle()
{
    return ExportPageStyle::standard(QColor(0xC2, 0x41, 0x0C));
}

// The 3,755 common characters of GB2312 level 1 (rows 16 to 55), a row each.
QStringList commonCharacterRows()
{
    QStringDecoder gb2312("GB2312");
    QStringList rows;
    // Lead bytes B0 to D7 make 40 rows of 94 cells, A1 to FE, except that the last row ends at F9
    // with 89: 39 × 94 + 89 = 3755.
    for (int row = 0xB0; row <= 0xD7; ++row) {
        QByteArray bytes;
        for (int cell = 0xA1; cell <= 0xFE && !(row == 0xD7 && cell > 0xF9); ++cell) {
            bytes += char(row);
            bytes += char(cell);
        }
        rows.append(gb2312.decode(bytes));
    }
    return rows;
}

} // namespace

TEST(ExportPaginationTest, BreaksPastTwelveFortyFourAndSizesPages)
{
    // A page is 36, its lines with their spacings, 36 again, then 8 for a lone page or 28 for one
    // of several, and at least 520. One point more than the limit, 36 + 600 + 609 = 1245, moves
    // the second line to its own page. The short page comes to 36 + 62 + 36 + 8 = 142 and is
    // raised to 520.
    const struct {
        const char* name;
        QList<Line> lines;
        QList<qsizetype> perPage;
        QList<qreal> heights;
    } cases[] = {
        // 36 + 600 + 608 = 1244 exactly: one page.
        {"exactly at the limit", linesOf({{594, 6}, {598, 10}}), {2}, {36 + 1208 + 36 + 8}},
        {"one point more", linesOf({{594, 6}, {599, 10}}), {1, 1}, {36 + 600 + 36 + 28, 36 + 609 + 36 + 28}},
        {"short page", linesOf({{30, 10}, {18, 4}}), {2}, {520}},
        // A tall line without places to break stays whole on a page of its own.
        {"unbreakable tall line", linesOf({{100, 6}, {1500, 6}, {40, 6}}), {1, 1, 1}, {520, 36 + 1506 + 36 + 28, 520}},
        {"nothing", {}, {}, {}},
    };
    for (const auto& c : cases) {
        const QList<Page> pages = ExportPagination::paginate(c.lines);
        EXPECT_EQ(lineCounts(pages), c.perPage) << c.name;
        QList<qreal> heights;
        for (const Page& page : pages) {
            heights.append(page.height);
        }
        EXPECT_EQ(heights, c.heights) << c.name;
    }
}

TEST(ExportPaginationTest, ATallLineGoesOnOverTheNextPagesAtItsBreaks)
{
    Line tall{3000, 6, {}};
    // The breaks run from 25 to 2975. The line's end at 3000 is not among them, so the checks
    // below accept it separately.
    for (int at = 25; at < 3000; at += 25) {
        tall.breaks.append(at);
    }
    const QList<Line> lines = {Line{100, 10, {}}, tall, Line{40, 6, {}}};
    const QList<Page> pages = ExportPagination::paginate(lines);
    // Page one holds 36 + 110 + 1075 = 1221, as the break at 1100 would reach 1246. Page two takes
    // 1200 more, up to 2275, and page three the last 725 with the closing line.
    ASSERT_EQ(pages.size(), 3);

    // The tall line starts under the first line and fills each page as far as a break allows.
    qreal reached = 0;
    for (const Page& page : pages) {
        qreal running = ExportPagination::inset;
        for (const ExportPagination::Piece& piece : page.pieces) {
            // Added before the skip below, because the other lines' pieces use up the page's
            // height too.
            running += piece.extent();
            if (piece.line != 1) {
                continue;
            }
            // Each piece starts where the last one ended, so nothing is lost or drawn twice
            // between pages.
            EXPECT_EQ(piece.top, reached);
            EXPECT_TRUE(piece.bottom == 3000 || tall.breaks.contains(piece.bottom)) << piece.bottom;
            // The spacing after the line belongs to its last piece; a piece cut at a break has
            // none.
            EXPECT_EQ(piece.spacing, piece.bottom == 3000 ? 6 : 0);
            reached = piece.bottom;
        }
        EXPECT_LE(running, ExportPagination::breakHeight);
        // The last page holds just what is left, so it may end early. On the others a total of
        // 1219 or less would have had room for another step of 25.
        if (&page != &pages.last()) {
            EXPECT_GT(running, ExportPagination::breakHeight - 25) << "page left unfilled";
        }
    }
    EXPECT_EQ(reached, 3000);
    EXPECT_EQ(pages.first().pieces.first().line, 0);
    EXPECT_EQ(pages.last().pieces.last().line, 2);
}

class ExportPageRendererTest : public KivoraTest {};

TEST_F(ExportPageRendererTest, MeasuresBlocksIntoStyledLinesWithSpacersBeforeLaterHeadings)
{
    // The first heading opens the page and gets no spacer, the later one does. Five blocks
    // therefore give six lines, and from index 3 on the lines run one ahead of the blocks.
    const ExportPageRenderer pages(testStyle(), {{Kind::Heading, "首个标题"},
                                                 {Kind::Title, "名单"},
                                                 {Kind::Meta, "高一3班"},
                                                 {Kind::Heading, "未交学生"},
                                                 {Kind::Line, "1.学号07-张三"}});
    const auto lines = pages.measuredLines();
    QList<bool> spacers;
    for (const auto& line : lines) {
        spacers.append(line.isSpacer);
        EXPECT_GE(line.height, line.isSpacer ? 10 : 18);
        EXPECT_EQ(line.height, qCeil(line.height));
    }
    EXPECT_EQ(spacers, QList<bool>({false, false, false, true, false, false}));
    EXPECT_EQ(lines[3].height, 10);
    EXPECT_EQ(lines[3].spacing, 0);
    EXPECT_EQ(lines[1].spacing, 10);
    EXPECT_EQ(lines[2].spacing, 4);
    EXPECT_EQ(lines[5].spacing, 6);

    // Heights agree with Qt's own measure of the wrapped text.
    const QFont font = ExportFont::make(15);
    const QString twoLines = "第一行\n第二行";
    // The text column is 720 - 2 × 36 = 648 wide. The rectangle's height of 0 sets no limit, as Qt
    // returns the bounds the wrapped text needs.
    const qreal qtHeight =
        QFontMetricsF(font).boundingRect(QRectF(0, 0, 648, 0), Qt::TextWordWrap, twoLines).height();
    EXPECT_EQ(ExportPageRenderer::lineHeight(twoLines, font), qMax(18, qCeil(qtHeight)));
    // At about 15 a character, 300 of them need 4500, some seven lines of 648, so more than three
    // single heights shows that the text was wrapped.
    EXPECT_GT(ExportPageRenderer::lineHeight(QString(300, QChar(u'字')), font),
              ExportPageRenderer::lineHeight("字", font) * 3);
}

TEST_F(ExportPageRendererTest, WritesNumberedJpegPagesWithBarAndFooter)
{
    QList<ExportPageBlock> blocks = {{Kind::Title, "名单"}};
    for (int i = 1; i <= 120; ++i) {
        blocks.append({Kind::Line, QStringLiteral("%1.学号%1").arg(i)});
    }
    const ExportPageRenderer pages(testStyle(), blocks);
    ASSERT_GE(pages.pageCount(), 2);
    const QStringList files = pages.writeJpegFiles("名单_a-b");
    ASSERT_EQ(files.size(), pages.pageCount());
    for (qsizetype i = 0; i < files.size(); ++i) {
        EXPECT_EQ(QFileInfo(files[i]).fileName(), QStringLiteral("名单_a-b_%1.jpg").arg(i + 1));
        EXPECT_EQ(fileMode(files[i]), 0600);
        const QImage image(files[i]);
        EXPECT_EQ(image.size(), (pages.pageSize(i) * 2).toSize());
        // Pixel 6 lies 3 points in from the left edge. JPEG is lossy, hence the margin of 12 on
        // each colour channel.
        const QColor bar = image.pixelColor(6, image.height() / 2);
        EXPECT_NEAR(bar.red(), 0xC2, 12);
        EXPECT_NEAR(bar.green(), 0x41, 12);
        EXPECT_NEAR(bar.blue(), 0x0C, 12);
        EXPECT_EQ(image.pixelColor(image.width() - 4, 4), QColor(Qt::white));
        // The page number sits centred 24 points above the bottom edge.
        const int footerRow = image.height() - 24 * 2 + 14;
        // The row lies 48 - 14 = 34 pixels above the bottom edge. One darker pixel among the 80
        // around the centre is enough, since where the strokes fall depends on the font and the
        // digits.
        bool inked = false;
        for (int x = image.width() / 2 - 40; x < image.width() / 2 + 40; ++x) {
            inked = inked || image.pixelColor(x, footerRow).lightness() < 230;
        }
        EXPECT_TRUE(inked) << "page " << i + 1;
    }

    // A lone page carries no number in its name. The 300 characters take 900 bytes in UTF-8, so
    // the name has to be cut to fit 255, between whole characters and with its extension kept.
    const ExportPageRenderer single(testStyle(), {{Kind::Title, "名单"}});
    const QStringList one = single.writeJpegFiles(QString(300, QChar(u'长')));
    ASSERT_EQ(one.size(), 1);
    EXPECT_TRUE(one.first().endsWith("长.jpg"));
    EXPECT_LE(QFileInfo(one.first()).fileName().toUtf8().size(), 255);
    // A title alone gives the smallest page, 720 × 520 points, doubled in pixels.
    EXPECT_EQ(QImage(one.first()).size(), QSize(1440, 1040));

    // Without blocks there is no page, and writing throws instead of returning an empty list.
    const ExportPageRenderer empty(testStyle(), {});
    EXPECT_THROW(empty.writeJpegFiles("x"), ExportRenderError);
}

TEST_F(ExportPageRendererTest, ANewExportLeavesNoPageOfThePreviousOneOfTheSameName)
{
    const auto lines = [](int count) {
        QList<ExportPageBlock> blocks;
        for (int i = 1; i <= count; ++i) {
            blocks.append({Kind::Line, QStringLiteral("%1.学号%1").arg(i)});
        }
        return blocks;
    };
    // Given a longer export, another export's pages and an unrelated file
    const ExportPageRenderer longer(testStyle(), lines(200));
    ASSERT_GE(longer.pageCount(), 3);
    longer.writeJpegFiles("名单");
    // This name begins with the other one and an underscore, so a cleanup by prefix alone would
    // delete its pages as well.
    ExportPageRenderer(testStyle(), lines(200)).writeJpegFiles("名单_附录");
    ExportFile::write("名单_3.txt", QByteArray("x"));

    // When a shorter export of the same name follows, and then a single page
    const ExportPageRenderer shorter(testStyle(), lines(90));
    // With as many pages as before, each old file would simply be overwritten and no leftover
    // could show.
    ASSERT_LT(shorter.pageCount(), longer.pageCount());
    const QStringList written = shorter.writeJpegFiles("名单");

    // Then only its own pages carry the name; the others stay
    const QDir folder(AppPaths::temporaryDirectory());
    // Each ? stands for one character, so page numbers of one or two digits match, while
    // 名单_附录_1.jpg, with four characters after 名单_, does not.
    QStringList ofTheName = folder.entryList({"名单.jpg", "名单_?.jpg", "名单_??.jpg"}, QDir::Files);
    QStringList expected;
    for (const QString& path : written) {
        expected.append(QFileInfo(path).fileName());
    }
    ofTheName.sort();
    expected.sort();
    EXPECT_EQ(ofTheName, expected);
    EXPECT_TRUE(folder.exists("名单_附录_1.jpg"));
    EXPECT_TRUE(folder.exists("名单_3.txt"));

    // The lone page's unnumbered name overwrites none of the numbered files, so they have to be
    // removed.
    ExportPageRenderer(testStyle(), {{Kind::Title, "名单"}}).writeJpegFiles("名单");
    EXPECT_EQ(folder.entryList({"名单.jpg", "名单_?.jpg", "名单_??.jpg"}, QDir::Files),
              QStringList({"名单.jpg"}));
}

TEST_F(ExportPageRendererTest, ATallBlockLosesNoTextAcrossPdfPages)
{
    QStringList rows;
    for (int i = 1; i <= 150; ++i) {
        rows.append(QStringLiteral("第%1行记录").arg(i));
    }
    // The 150 rows are joined into one block, so pages can only break inside it.
    const ExportPageRenderer pages(testStyle(), {{Kind::Title, "工作留痕"},
                                                 {Kind::Heading, "3/5"},
                                                 {Kind::Line, rows.join('\n')},
                                                 {Kind::Line, "结尾"}});
    ASSERT_GE(pages.pageCount(), 3);
    for (qsizetype i = 0; i < pages.pageCount(); ++i) {
        // The bound is 1244 + 36 + 28 = 1308. A block kept whole would make its page taller.
        EXPECT_LE(pages.pageSize(i).height(), ExportPagination::breakHeight + 36 + 28) << i;
    }
    const QString path = pages.writePdfFile("留痕");
    EXPECT_EQ(QFileInfo(path).fileName(), "留痕.pdf");

    const ToolResult info = runTool("pdfinfo", {path});
    ASSERT_EQ(info.exitCode, 0) << info.output.toStdString();
    // The newline after the count keeps 3 from matching 30.
    EXPECT_TRUE(QString::fromUtf8(info.output).contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(pages.pageCount()))))
        << info.output.toStdString();
    EXPECT_TRUE(info.output.contains(
        QStringLiteral("720 x %1 pts").arg(pages.pageSize(0).height()).toUtf8()))
        << info.output.toStdString();

    const ToolResult text = runTool("pdftotext", {"-layout", path, "-"});
    ASSERT_EQ(text.exitCode, 0);
    const QString out = QString::fromUtf8(text.output);
    for (const QString& row : rows) {
        // No match would mean a row lost at a page break, two a row drawn on both pages. 第1行记录 is
        // not found inside 第11行记录, as 第 stands right before the number.
        ASSERT_EQ(out.count(row), 1) << row.toStdString() << "\n" << out.toStdString();
    }
    EXPECT_TRUE(out.contains("结尾"));
    // Characters that share their glyph with a radical read back as themselves.
    EXPECT_TRUE(out.contains("工作留痕")) << out.toStdString();
    // The layout mode may put spaces inside the page number, so they are dropped, from a copy.
    EXPECT_TRUE(QString(out).remove(' ').contains(QStringLiteral("1/%1").arg(pages.pageCount())));
}

// Fonts draw a radical and the ideograph it looks like with one glyph, and
// full-width signs with the glyph of older ones; the text layer still names
// what was drawn, in every kind of block.
TEST_F(ExportPageRendererTest, ThePdfTextLayerReadsBackExactlyTheCharactersDrawn)
{
    const QStringList rows = commonCharacterRows();
    ASSERT_EQ(rows.join(QString()).size(), 3755);
    QList<ExportPageBlock> blocks{{Kind::Title, "民族 家长 青霉素 校车 黄 马"}, {Kind::Meta, "一丨丶丿 · 2025-03-05"}};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows 0, 10, 20 and 30 become headings, so that style is checked on common characters
        // too.
        blocks.append({i % 10 == 0 ? Kind::Heading : Kind::Line, rows[i]});
    }
    blocks.append({Kind::Line, "，。、；：？！“”‘’（）【】《》〈〉「」『』〔〕…—～·￥％＋－×÷＝＃＠＆＊"});
    blocks.append({Kind::Line, "0123456789 第12周 IMG_20240501.jpg 3/5 ０１２３"});
    blocks.append({Kind::Line, "The quick brown fox, \"fine\" it's ok! #$%&()*+-./:;<=>?@[\\]^_`{|}~"});
    blocks.append(ExportPageBlock::picture(QString(), {400, 300}, 900, "IMG_20240501_0830.jpg"));
    const ExportPageRenderer pages(testStyle(), blocks);
    ASSERT_GE(pages.pageCount(), 3);

    const ToolResult text = runTool("pdftotext", {pages.writePdfFile("常用字"), "-"});
    ASSERT_EQ(text.exitCode, 0) << text.output.toStdString();
    QString read = QString::fromUtf8(text.output);
    // Page numbers go while the newlines still stand: only one alone on its line matches, and the
    // 3/5 within a block's text stays.
    for (qsizetype page = 1; page <= pages.pageCount(); ++page) {
        read.remove(QRegularExpression(QStringLiteral("\n%1 ?/ ?%2\n").arg(page).arg(pages.pageCount())));
    }
    // Wrapping adds newlines and pdftotext ends each page with a form feed; neither is in the
    // blocks.
    read.remove(QRegularExpression("[\n\f]"));
    QString drawn;
    for (const ExportPageBlock& block : blocks) {
        drawn += block.text;
    }
    EXPECT_EQ(read.size(), drawn.size());
    for (qsizetype at = 0; at < qMin(read.size(), drawn.size()); ++at) {
        if (read.at(at) != drawn.at(at)) {
            ADD_FAILURE() << "first difference: " << drawn.mid(at, 8).toStdString() << " read as "
                          << read.mid(at, 8).toStdString();
            // One lost or added character shifts all that follow, so only the first difference
            // tells anything.
            break;
        }
    }
}

TEST_F(ExportPageRendererTest, PicturesAreFittedCentredAndCaptioned)
{
    const auto block = [](QSizeF size, const QString& caption) {
        return ExportPageBlock::picture(QString(), size, 900, caption);
    };
    // A caption takes 20 off the drawn height, and the width shrinks in proportion. 3000 × 2000 is
    // first fitted to the column as 648 × 432, then drawn 412 high and 412 × 3 / 2 = 618 wide.
    const std::tuple<QSizeF, QString, qreal, QSizeF> cases[] = {
        {{400, 300}, "a.jpg", 300, {400.0 * 280 / 300, 280}},
        {{3000, 2000}, "b.jpg", 432, {618, 412}},
        {{400, 300}, "", 300, {400, 300}},
    };
    for (const auto& [size, caption, layout, drawn] : cases) {
        EXPECT_DOUBLE_EQ(ExportPageRenderer::pictureLayoutHeight(block(size, caption)), layout);
        const QSizeF actual = ExportPageRenderer::drawnPictureSize(block(size, caption));
        EXPECT_NEAR(actual.width(), drawn.width(), 1e-9) << caption.toStdString();
        EXPECT_NEAR(actual.height(), drawn.height(), 1e-9);
    }
    EXPECT_EQ(ExportPageRenderer::aspectFitSize({0, 0}, 648, 120), QSizeF(1, 1));

    const ExportPageRenderer pages(testStyle(), {block({400, 300}, "a.jpg"), block({400, 300}, "")});
    const auto lines = pages.measuredLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].kind, Kind::Picture);
    // The caption's own line and 4 more come on top of the layout height.
    EXPECT_EQ(lines[0].height, 300 + ExportPageRenderer::lineHeight("a.jpg", ExportFont::make(12)) + 4);
    EXPECT_EQ(lines[1].height, 300);
    EXPECT_EQ(lines[1].spacing, 8);
}

TEST_F(ExportPageRendererTest, PicturesAreReadWhenTheirPageIsDrawn)
{
    const QString red = homePath() + "/red.png";
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(red));
    const ExportPageRenderer pages(
        testStyle(), {ExportPageBlock::picture(red, {200, 100}, 900, "red.png"),
                      ExportPageBlock::picture(homePath() + "/missing.png", {200, 100}, 900, "missing.png")});
    const QImage page = pages.pageImage(0);
    // The first picture is centred in the text column from y = 36.
    EXPECT_EQ(page.pixelColor(720, (36 + 50) * 2), QColor(Qt::red));
    // A picture 200 wide starts (648 - 200) / 2 = 224 into the column; 20 points left of that the
    // page is bare.
    EXPECT_EQ(page.pixelColor((36 + 224 - 20) * 2, (36 + 50) * 2), QColor(Qt::white));
    // The second picture starts below the first one's measured height and its spacing of 8.
    const qreal second = 36 + pages.measuredLines()[0].height + 8;
    EXPECT_EQ(page.pixelColor(720, int((second + 50) * 2)), QColor(Qt::white)) << "a missing file draws nothing";
}
