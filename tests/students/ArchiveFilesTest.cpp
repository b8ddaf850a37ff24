/*
 * Exports one student's archive to JPEG pages, PDF, Word and a workbook, then reads the files
 * back. Most tests store one comment, export the comments section alone and look at the result
 * with programs outside the exporter, such as pdfinfo, pdftotext and python3, which must therefore
 * be on the machine. The test for python3-docx and LibreOffice skips itself when both are missing.
 * A few checks call docxXML, paragraph and excelRows directly on values made by hand, without the
 * store.
 */
#include "ExternalTool.h"
#include "StudentStoreFixture.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/CommentKind.h"
#include "students/StudentArchiveExport.h"
#include "students/StudentArchiveSources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace StudentArchiveExport;
using Kind = Block::Kind;

namespace {

const std::set<StudentExportSection> kComments{StudentExportSection::Comments};

Document documentOf(std::initializer_list<Block> blocks)
{
    return Document{QStringLiteral("档案_张三_2025-03-05"), QList<Block>(blocks)};
}

// What python3's zipfile and xml modules read from a .docx.
QString readDocx(const QString& path)
{
    // Prints a line for each zip entry with name, compression type (0 means stored) and size, then
    // a P line for each paragraph: w:sz in half-points, B if a w:b element exists, the count of
    // w:t elements and the text. A paragraph without w:sz ends the script with an error. repr()
    // keeps a paragraph on one line, which callers that split the output need.
    const QString script = QStringLiteral(
        "import sys, zipfile, xml.dom.minidom as m\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "for i in z.infolist(): print(i.filename, i.compress_type, i.file_size)\n"
        "d = m.parseString(z.read('word/document.xml'))\n"
        "for p in d.getElementsByTagName('w:p'):\n"
        "    sz = p.getElementsByTagName('w:sz')[0].getAttribute('w:val')\n"
        "    b = 'B' if p.getElementsByTagName('w:b') else '-'\n"
        "    t = ''.join(n.firstChild.data if n.firstChild else '' for n in p.getElementsByTagName('w:t'))\n"
        "    print('P', sz, b, len(p.getElementsByTagName('w:t')), repr(t))\n");
    const ToolResult result = runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    return QString::fromUtf8(result.output).trimmed();
}

} // namespace

class ArchiveFilesTest : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        StudentArchiveSources::shared() = StudentArchiveSources();
        zhang = addStudent("张三", "2024001");
    }

    void TearDown() override
    {
        StudentArchiveSources::shared() = StudentArchiveSources();
        StudentStoreFixture::TearDown();
    }

    // python3 running `script` with the file's path as its argument.
    static ToolResult python(const QString& path, const char* script)
    {
        return runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    }

    void comment(const QString& body) const
    {
        store().upsertComment(zhang, CommentKind::TermEnd, "期末", body, "manual", false);
    }

    QString zhang;
};

TEST_F(ArchiveFilesTest, AShortArchiveIsOneUnnumberedPage)
{
    comment(QStringLiteral("认真。"));
    const QStringList files = images(zhang, kComments);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QFileInfo(files.first()).fileName(), "档案_张三_2025-03-05.jpg");
    EXPECT_EQ(QFileInfo(files.first()).absolutePath(), QDir(AppPaths::temporaryDirectory()).absolutePath());
    EXPECT_EQ(fileMode(files.first()), 0600);
    // The image has two pixels for each PDF point: 1440 x 1040 pixels here, 720 x 520 points
    // below.
    EXPECT_EQ(QImage(files.first()).size(), QSize(1440, 1040));

    const QString path = pdf(zhang, kComments);
    EXPECT_EQ(fileMode(path), 0600);
    EXPECT_TRUE(runTool("pdfinfo", {path}).output.contains("720 x 520 pts"));
}

TEST_F(ArchiveFilesTest, ALongArchiveIsNumberedPagesOfTheSameSizesInJpegAndPdf)
{
    QStringList paragraphs;
    for (int i = 0; i < 130; ++i) {
        paragraphs << QStringLiteral("第%1段：上课专心听讲，作业按时完成。").arg(i + 1);
    }
    comment(paragraphs.join('\n'));
    const QStringList files = images(zhang, kComments);
    ASSERT_EQ(files.size(), 3);
    QStringList heights;
    for (int page = 0; page < 3; ++page) {
        EXPECT_TRUE(files.at(page).endsWith(QStringLiteral("_%1.jpg").arg(page + 1)));
        const QImage image(files.at(page));
        EXPECT_EQ(image.width(), 1440);
        heights << QString::number(image.height() / 2);
    }
    // With a page range pdfinfo prints a size line for each page rather than one for the file. The
    // pattern demands a width of 720 and a whole height, so a page of another shape is absent from
    // the list and the comparison fails.
    const QString info = QString::fromUtf8(runTool("pdfinfo", {"-f", "1", "-l", "3", pdf(zhang, kComments)}).output);
    QStringList pdfHeights;
    const QRegularExpression size(QStringLiteral("Page +\\d+ size: +720 x (\\d+) pts"));
    for (auto match = size.globalMatch(info); match.hasNext();) {
        pdfHeights << match.next().captured(1);
    }
    EXPECT_EQ(pdfHeights, heights);
}

TEST_F(ArchiveFilesTest, AVeryLongCommentContinuesOnTheNextPagesWithNothingCut)
{
    QString body;
    // One paragraph with no line break, so it has to be split inside itself to fit on pages. The
    // loop ends at i = 4444 with 30005 characters. The numbers make the pieces distinct, so
    // finding the last twelve characters, 443号。记4444号。, shows that the end was written.
    for (int i = 0; body.size() < 30000; ++i) {
        body += QStringLiteral("记%1号。").arg(i);
    }
    comment(body);
    // pdftotext puts a break wherever a line or page ends, so all white space is taken out before
    // the search.
    const QString text = QString::fromUtf8(runTool("pdftotext", {pdf(zhang, kComments), "-"}).output)
                             .remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QStringLiteral("记0号。记1号。")));
    const QString last = body.right(12);
    EXPECT_TRUE(text.contains(last)) << last.toStdString();
}

TEST_F(ArchiveFilesTest, TheWordPackageHoldsFourStoredPartsAndEscapedParagraphs)
{
    // The text holds the characters XML reserves and also a literal &lt;, which must come back as
    // these four characters. The two line breaks make an empty paragraph between the others,
    // listed below with 0 text elements.
    comment(QStringLiteral("A & B <c> \"d\" 'e' &lt;\n\n末行"));
    const QString path = word(zhang, kComments);
    EXPECT_EQ(fileMode(path), 0600);
    const QStringList lines = readDocx(path).split('\n');
    ASSERT_GE(lines.size(), 4);
    // The three fixed parts are compared to the byte. The size of the fourth depends on the text,
    // so its own line stands in the expected list and only its beginning is checked afterwards.
    EXPECT_EQ(lines.mid(0, 4), QStringList({"[Content_Types].xml 0 434", "_rels/.rels 0 300",
                                             "word/_rels/document.xml.rels 0 141", lines.at(3)}));
    EXPECT_TRUE(lines.at(3).startsWith("word/document.xml 0 "));
    EXPECT_EQ(lines.mid(4), QStringList({"P 32 B 1 '学生档案 · 张三'", "P 18 - 1 '默认班级  ·  学号 2024001  ·  2025年3月5日 星期三'",
                                          "P 18 - 1 '导出内容：评语'", "P 24 B 1 '评语'",
                                          "P 21 - 1 '【期末评语】期末  ·  手工填写'",
                                          "P 21 - 1 'A & B <c> \"d\" \\'e\\' &lt;'", "P 21 - 0 ''",
                                          "P 21 - 1 '末行'"}));
    // The ampersand has to be escaped before the other characters; done later, it would turn
    // &quot; into &amp;quot;.
    EXPECT_TRUE(docxXML(documentOf({{Kind::Line, QStringLiteral("&lt;\"'")}}))
                    .contains(QStringLiteral(">&amp;lt;&quot;&apos;</w:t>")));
}

TEST_F(ArchiveFilesTest, ThePdfTextReadsAsTheArchiveWasWritten)
{
    const QString body = QStringLiteral("民族团结，家长说青霉素过敏～坐校车（黄、马）。第12周IMG_2024.jpg");
    comment(body);
    // Checks the characters behind the glyphs: a PDF can draw the right shape and still give
    // another character when its text is copied. White space is kept here, so each expected text
    // must lie on one line.
    const QString text = QString::fromUtf8(runTool("pdftotext", {pdf(zhang, kComments), "-"}).output);
    for (const QString& expected : {QStringLiteral("学生档案 · 张三"), QStringLiteral("导出内容：评语"), body}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(ArchiveFilesTest, RunPropertiesFollowTheSchemasOrder)
{
    comment(QStringLiteral("认真。"));
    const QString path = word(zhang, kComments);
    // Collects the distinct orders of child elements over all run properties, so the whole
    // document may show just two: one for bold and one for plain runs. The schema defines these
    // elements as a sequence, and a strict reader may reject another order.
    const ToolResult orders =
        python(path, "import sys, zipfile, xml.dom.minidom as m\n"
                     "d = m.parseString(zipfile.ZipFile(sys.argv[1]).read('word/document.xml'))\n"
                     "seen = {' '.join(c.tagName for c in r.childNodes) for r in d.getElementsByTagName('w:rPr')}\n"
                     "print('|'.join(sorted(seen)))\n");
    EXPECT_EQ(QString::fromUtf8(orders.output).trimmed(), "w:rFonts w:b w:sz w:szCs|w:rFonts w:sz w:szCs")
        << orders.output.toStdString();
}

// Readers of the teacher's other programs; they run where their packages are
// installed (python3-docx, LibreOffice Writer).
TEST_F(ArchiveFilesTest, TheWordDocumentOpensInPythonDocxAndLibreOffice)
{
    comment(QStringLiteral("认真，肯干。"));
    const QString path = word(zhang, kComments);
    // Exit code 77 stands for a missing python3-docx, apart from the 1 Python gives when opening
    // the document fails. Points are doubled to compare with the half-points in the file: 16 pt
    // reads as 32.
    const ToolResult docx = python(path, "import sys\n"
                                         "try:\n"
                                         "    import docx\n"
                                         "except ImportError:\n"
                                         "    sys.exit(77)\n"
                                         "for p in docx.Document(sys.argv[1]).paragraphs:\n"
                                         "    r = p.runs[0]\n"
                                         "    print(r.font.name, int(r.font.size.pt * 2), bool(r.bold), p.text)\n");
    // LibreOffice reads a Word document only with its Writer part, which a
    // machine with Calc alone lacks.
    const QString sofficePath = QStandardPaths::findExecutable("soffice");
    // The soffice found on the path is often a link, so it is resolved to reach the program
    // folder, where the Writer library lies.
    const bool soffice =
        !sofficePath.isEmpty() &&
        QFileInfo::exists(QFileInfo(QFileInfo(sofficePath).canonicalFilePath()).dir().filePath("libswlo.so"));
    if (docx.exitCode == 77 && !soffice) {
        GTEST_SKIP() << "neither python3-docx nor LibreOffice Writer is installed";
    }
    if (docx.exitCode != 77) {
        ASSERT_EQ(docx.exitCode, 0) << docx.output.toStdString();
        const QStringList lines = QString::fromUtf8(docx.output).trimmed().split('\n');
        EXPECT_EQ(lines.first(), "PingFang SC 32 True 学生档案 · 张三");
        EXPECT_EQ(lines.last(), "PingFang SC 21 False 认真，肯干。");
    }
    if (soffice) {
        const QString out = homePath() + "/converted";
        // A profile of its own under the test's home keeps the conversion away from a LibreOffice
        // already running for the user and from the user's settings.
        const ToolResult converted =
            runTool("soffice", {"--headless", "-env:UserInstallation=file://" + homePath() + "/lo", "--convert-to",
                                "txt:Text (encoded):UTF8", "--outdir", out, path});
        ASSERT_EQ(converted.exitCode, 0) << converted.output.toStdString();
        QFile text(out + "/" + QFileInfo(path).completeBaseName() + ".txt");
        ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << converted.output.toStdString();
        EXPECT_TRUE(QString::fromUtf8(text.readAll()).contains("认真，肯干。"));
    }
}

TEST_F(ArchiveFilesTest, ControlCharactersPastedIntoANoteLeaveTheWordDocumentReadable)
{
    // Neither U+000B nor U+0001 is allowed in XML 1.0, even as an escape, so a parser would refuse
    // the whole document. Both are dropped with nothing in their place.
    comment(QStringLiteral("第一行\u000B第二行\u0001"));
    EXPECT_TRUE(readDocx(word(zhang, kComments)).endsWith("P 21 - 1 '第一行第二行'"));
    // The fixed parts keep their sizes.
    EXPECT_EQ(paragraph(QStringLiteral("\u000B"), 21, false), paragraph(QString(), 21, false));
}

TEST_F(ArchiveFilesTest, TheWorkbookSplitsLabelledLinesOnly)
{
    const Document built = documentOf({{Kind::Title, "学生档案 · 张三"},
                                       {Kind::Meta, "本班  ·  学号 1"},
                                       {Kind::Meta, "导出内容：基本信息"},
                                       {Kind::Heading, "基本信息"},
                                       {Kind::Line, "姓名："},
                                       {Kind::Line, "累计 2 次：迟到 1：早退 1"},
                                       {Kind::Heading, "家庭信息"},
                                       {Kind::Line, "2025-03-01  发言"}});
    // Only blocks of kind Line are split, and at the first full-width colon, so 迟到 1：早退 1 stays
    // together in the second cell. A label with nothing after it still gets an empty second cell,
    // the meta line with a colon stays whole, and an empty row stands before each heading.
    EXPECT_EQ(excelRows(built), QList<QStringList>({{"学生档案 · 张三"},
                                                    {"本班  ·  学号 1"},
                                                    {"导出内容：基本信息"},
                                                    {},
                                                    {"基本信息"},
                                                    {"姓名", ""},
                                                    {"累计 2 次", "迟到 1：早退 1"},
                                                    {},
                                                    {"家庭信息"},
                                                    {"2025-03-01  发言"}}));

    const QString path = excel(zhang, kComments);
    EXPECT_EQ(fileMode(path), 0600);
    EXPECT_TRUE(path.endsWith("档案_张三_2025-03-05.xlsx"));
    const ToolResult sheet = runTool("python3", {"-c",
                                                 "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                                 "print(z.read('xl/workbook.xml').decode())",
                                                 path});
    EXPECT_TRUE(QString::fromUtf8(sheet.output).contains("name=\"学生档案\""));
    const SheetRows rows = ExcelIO::readRows(path);
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows.at(0).value(0), "学生档案 · 张三");
    EXPECT_EQ(rows.at(2).value(0), "导出内容：评语");
}
