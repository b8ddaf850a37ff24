/*
 * Exports records as an archive, a PDF or page images and inspects the results from outside, with
 * unzip, python's zipfile, pdfinfo and pdftotext, so that a mistake shared by the app's own writer
 * and reader would show. Records are built in memory, but their photos, files and signatures are
 * real files written through WorkLogMediaStore, because the export reads them from disk. Names
 * come from `roster`, a snapshot that each test passes along and has to renew after adding
 * students. Other tests look at the steps before the file: the text summary and the list of page
 * blocks. Failing exports must also leave the temporary folder empty.
 */
#include "ExternalTool.h"
#include "WorkLogTestSupport.h"
#include "platform/AppPaths.h"
#include "platform/ExportPageBlock.h"
#include "platform/ExportPageRenderer.h"
#include "platform/ExportPageStyle.h"
#include "spreadsheet/ZipReader.h"
#include "worklog/WorkLogExport.h"
#include "worklog/WorkLogExportOptions.h"

using Kind = ExportPageBlock::Kind;
using Format = WorkLogExportOptions::Format;

class WorkLogExportTest : public WorkLogTest {
protected:
    // The base set-up comes first since adding students needs its database, and the roster is read
    // last so that it contains both.
    void SetUp() override
    {
        WorkLogTest::SetUp();
        zhang = addStudent("张三", "1");
        li = addStudent("李四", "2");
        roster = WorkLogExportRoster::current();
    }

    // The default kind is displayed as 家访/约谈. Its slash matters wherever the kind becomes part of
    // a folder name.
    WorkLogRecord record(const QString& title, const QString& kind = "homeVisit") const
    {
        WorkLogRecord made = draft(title, kind);
        made.title = title;
        return made;
    }

    // Writes a real image for the owner and then sets the display name, so tests can pick
    // duplicate or odd names without touching the stored path. The caller still has to add the
    // result to the record's attachments.
    WorkLogAttachment photo(const WorkLogRecord& owner, QSize size, const QString& fileName) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        WorkLogAttachment attachment = WorkLogMediaStore::saveImage(image, classId, owner.localId);
        attachment.fileName = fileName;
        return attachment;
    }

    WorkLogAttachment file(const WorkLogRecord& owner, const QString& name) const
    {
        return WorkLogMediaStore::saveFile(plainFile("source", 5), classId, owner.localId, name);
    }

    // The tag keeps the signatures of one record apart: a student id, or "shared" for the one
    // covering the whole record.
    QString signature(const WorkLogRecord& owner, const QString& tag) const
    {
        return WorkLogMediaStore::saveSignature(QImage(300, 100, QImage::Format_RGB32), classId, owner.localId, tag);
    }

    // The six flags are photos, videos, audios, files, shared signature and student signatures.
    static WorkLogExportOptions everything(Format format = Format::Zip)
    {
        return {format, true, true, true, true, true, true};
    }

    QStringList exported(const QList<WorkLogRecord>& records, const WorkLogExportOptions& options) const
    {
        return WorkLogExport::exportFiles(records, options, roster);
    }

    // The entry names of an archive as python's zipfile reads them, after unzip -t passed it.
    static QStringList entries(const QString& zip)
    {
        const ToolResult test = runTool("unzip", {"-t", zip});
        // A failed expectation here doesn't stop the helper, so the tool's output is printed and
        // the listing is still attempted.
        EXPECT_EQ(test.exitCode, 0) << test.output.toStdString();
        const ToolResult listed = runTool(
            "python3", {"-c", "import sys, zipfile\nfor n in zipfile.ZipFile(sys.argv[1]).namelist(): print(n)", zip});
        EXPECT_EQ(listed.exitCode, 0) << listed.output.toStdString();
        return QString::fromUtf8(listed.output).split('\n', Qt::SkipEmptyParts);
    }

    // The script writes raw bytes to stdout, so python's own output encoding can't alter the
    // Chinese text before it is decoded as UTF-8.
    static QString entryText(const QString& zip, const QString& name)
    {
        return QString::fromUtf8(
            runTool("python3", {"-c", "import sys, zipfile\nsys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))",
                                zip, name})
                .output);
    }

    // Pictures appear in brackets, so a picture without a caption shows as "[]" and can't be
    // mistaken for an empty text block.
    static QStringList texts(const QList<ExportPageBlock>& blocks)
    {
        QStringList result;
        for (const ExportPageBlock& block : blocks) {
            result << (block.kind == Kind::Picture ? "[" + block.text + "]" : block.text);
        }
        return result;
    }

    // Hidden files are included, so a temporary file left behind under a dotted name is noticed
    // too.
    static QStringList exportFolder()
    {
        return QDir(AppPaths::temporaryDirectory()).entryList(QDir::Files | QDir::Hidden);
    }

    QString zhang;
    QString li;
    WorkLogExportRoster roster;
};

TEST_F(WorkLogExportTest, TheSummaryNamesEverythingTheRecordHolds)
{
    WorkLogRecord visit = record("李明家访");
    visit.body = "<body>";
    // Linked students are stored as ids joined by commas, and the summary turns them into names in
    // that order.
    visit.studentLocalId = zhang + "," + li;
    visit.place = "学生家";
    visit.durationMinutes = 30;
    visit.attachments = {photo(visit, {4, 4}, "a.jpg"), photo(visit, {4, 4}, "b.jpg"), file(visit, "c.pdf")};
    visit.signaturePath = signature(visit, "shared");
    // "gone" isn't in the roster, so the summary's signature line names only 张三.
    visit.studentSignatures = {{zhang, signature(visit, zhang)}, {"gone", signature(visit, "gone")}};
    EXPECT_EQ(WorkLogExport::itemTextSummary(visit, roster.names),
              "2024-05-01  家访/约谈  李明家访\n关联学生：张三、李四\n地点：学生家\n时长：30 分钟\n"
              "2 张照片 · 1 个文件\n\n<body>\n含整条签字\n含学生签字：张三");

    // Empty parts leave no line behind: the body equal to the title isn't repeated, and an empty
    // place and a duration of 0 are skipped, which reduces the summary to one line.
    WorkLogRecord bare = record("班会", "classMeeting");
    bare.body = "班会";
    bare.place = "";
    bare.durationMinutes = 0;
    EXPECT_EQ(WorkLogExport::itemTextSummary(bare, roster.names), "2024-05-01  主题班会  班会");
}

TEST_F(WorkLogExportTest, OneRecordLiesAtTheRootOfTheArchive)
{
    WorkLogRecord visit = record("家访");
    visit.attachments = {photo(visit, {4, 4}, "a.jpg"), file(visit, "报告.pdf")};
    WorkLogAttachment missing = photo(visit, {4, 4}, "gone.jpg");
    // The record still lists this photo but its file is gone. The export skips it instead of
    // failing.
    QFile::remove(absolute(missing.path));
    visit.attachments << missing;
    visit.studentLocalId = zhang;
    // A signature whose student is unknown isn't dropped; its file is named after the raw id.
    visit.studentSignatures = {{zhang, signature(visit, zhang)}, {"old-id", signature(visit, "old-id")}};

    const QStringList files = exported({visit}, everything());
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QFileInfo(files[0]).fileName(), "工作留痕_2024-05-01.zip");
    // Readable and writable by the owner alone, as the export holds personal records.
    EXPECT_EQ(fileMode(files[0]), 0600);
    const QStringList names = entries(files[0]);
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ(names.mid(0, 3), QStringList({"摘要.txt", "照片/a.jpg", "文件/报告.pdf"}));
    // The signatures are compared as a set, so the test doesn't fix their order, unlike the three
    // entries before them.
    EXPECT_EQ(QSet<QString>(names.begin() + 3, names.end()), QSet<QString>({"签字/old-id.png", "签字/张三.png"}));

    // With every flag off, the summary is the one entry left.
    WorkLogExportOptions none{Format::Zip};
    EXPECT_EQ(entries(exported({visit}, none)[0]), QStringList({"摘要.txt"}));
}

// Two 刘洋 linked: the archive's summary says which two.
TEST_F(WorkLogExportTest, TwoStudentsOfOneNameAreToldApartInTheSummary)
{
    const QString first = addStudent("刘洋", "2024004");
    const QString second = addStudent("刘洋", "2024017");
    // The snapshot from SetUp() was taken before these two students existed and must be read
    // again.
    roster = WorkLogExportRoster::current();
    WorkLogRecord visit = record("家访");
    // Only the shared name gets student numbers in brackets; 张三 is unique here and stays plain.
    visit.studentLocalId = first + "," + second + "," + zhang;
    // value(0) yields an empty string if nothing was exported, so the test fails on its
    // expectation instead of crashing on an index.
    const QString zip = exported({visit}, everything()).value(0);
    EXPECT_TRUE(entryText(zip, "摘要.txt").contains("关联学生：刘洋（2024004）、刘洋（2024017）、张三"))
        << entryText(zip, "摘要.txt").toStdString();
}

TEST_F(WorkLogExportTest, SeveralRecordsGetUniqueSafeFolders)
{
    // With several records each gets a folder made of date, kind and title. Colon and slash turn
    // into hyphens, so "12:30/总结" becomes "12-30-总结", and the twin receives " (2)".
    WorkLogRecord first = record("周会 12:30/总结");
    WorkLogRecord twin = record("周会 12:30/总结");
    WorkLogRecord other = record("");
    // Without a title the folder takes its name from the body, with the line break turned into a
    // hyphen.
    other.body = "第一行\n第二行";
    other.kindRaw = "meeting";
    const QStringList names = entries(exported({first, twin, other}, everything())[0]);
    EXPECT_EQ(names, QStringList({"2024-05-01_家访-约谈_周会 12-30-总结/摘要.txt",
                                  "2024-05-01_家访-约谈_周会 12-30-总结 (2)/摘要.txt",
                                  "2024-05-01_教研-会议_第一行-第二行/摘要.txt"}));
}

TEST_F(WorkLogExportTest, EqualAndUnsafeNamesNeverOverwriteOrLeaveTheArchive)
{
    const QString twinId = addStudent("张三", "3");
    roster = WorkLogExportRoster::current();
    WorkLogRecord visit = record("家访");
    // Five traps: a repeated name, a path climbing upwards, a name of only spaces and dots,
    // control characters, and 300 characters of three bytes each, far more than a file name may
    // hold.
    visit.attachments = {photo(visit, {4, 4}, "a.jpg"), photo(visit, {4, 4}, "a.jpg"),
                         photo(visit, {4, 4}, "../../x"), photo(visit, {4, 4}, " .. "),
                         photo(visit, {4, 4}, "a\tb\n" + QString(300, QChar(u'长')) + ".jpg")};
    visit.studentLocalId = zhang + "," + twinId;
    visit.studentSignatures = {{zhang, signature(visit, zhang)}, {twinId, signature(visit, twinId)}};

    const QStringList names = entries(exported({visit}, everything())[0]);
    ASSERT_EQ(names.size(), 8);
    // "../../x" first loses its slashes and then its leading dots, leaving "-..-x", and " .. " has
    // nothing left and becomes 未命名.
    EXPECT_EQ(names.mid(0, 5),
              QStringList({"摘要.txt", "照片/a.jpg", "照片/a (2).jpg", "照片/-..-x", "照片/未命名"}));
    EXPECT_TRUE(names[5].startsWith("照片/a-b-长"));
    EXPECT_TRUE(names[5].endsWith("长.jpg"));
    // mid(3) cuts off the folder part "照片/". The limit of 255 counts UTF-8 bytes, not characters,
    // and the shortening has to keep the .jpg ending.
    EXPECT_LE(names[5].mid(3).toUtf8().size(), 255);
    // Two students of one name sign under their numbers.
    EXPECT_EQ(QSet<QString>(names.begin() + 6, names.end()),
              QSet<QString>({"签字/张三（1）.png", "签字/张三（3）.png"}));
}

TEST_F(WorkLogExportTest, AnArchiveBeyondTheFormatFailsAndLeavesNoFile)
{
    QList<WorkLogRecord> records;
    // Each record adds at least its summary, so this makes 65536 entries, one more than the 16-bit
    // entry count of a classic zip can hold.
    for (int i = 0; i < 65536; ++i) {
        records << record(QString::number(i));
    }
    EXPECT_EQ(messageOf([&] { exported(records, WorkLogExportOptions{}); }), "文件过大，无法打包");
    // The failure must not leave a partial archive in the folder.
    EXPECT_EQ(exportFolder(), QStringList());
}

TEST_F(WorkLogExportTest, NothingToExportWritesNothing)
{
    // The refusal is the same for each format and comes without any file being created.
    for (const Format format : {Format::Zip, Format::Pdf, Format::Image}) {
        EXPECT_EQ(messageOf([&] { exported({}, everything(format)); }), "这段时间没有可导出的留痕");
    }
    EXPECT_EQ(exportFolder(), QStringList());
}

TEST_F(WorkLogExportTest, PageSegmentsOfARecord)
{
    WorkLogRecord visit = record("李明家访");
    visit.body = "谈话内容";
    // On pages an unknown id is left out of the names line while a repeated one is kept, hence
    // "张三、张三".
    visit.studentLocalId = zhang + ",gone," + zhang;
    visit.place = "学生家";
    visit.attachments = {photo(visit, {400, 300}, "a.jpg"), photo(visit, {8, 8}, ""), file(visit, "报告.pdf")};
    // A file that isn't an image but is marked as a photo. It still counts among the 3 photos, yet
    // it produces no picture block.
    WorkLogAttachment broken = file(visit, "坏.jpg");
    broken.kind = WorkLogMediaKind::Photo;
    visit.attachments << broken;
    visit.signaturePath = signature(visit, "shared");
    // Pages print signatures by walking the linked ids: 张三, gone, 张三 again. 李四 signed but isn't
    // linked, so that signature doesn't appear, whereas gone is shown under its raw id.
    visit.studentSignatures = {{zhang, signature(visit, zhang)}, {"gone", signature(visit, "gone")},
                               {li, signature(visit, li)}};

    const QList<ExportPageBlock> blocks = WorkLogExport::itemSegments(visit, everything(Format::Pdf), roster.names);
    EXPECT_EQ(texts(blocks), QStringList({"2024-05-01  家访/约谈", "李明家访",
                                          "张三、张三  ·  学生家  ·  3 张照片 · 1 个文件", "谈话内容", "[a.jpg]", "[]",
                                          "文件：报告.pdf", "整条签字", "[]", "张三 签字", "[]",
                                          "gone 签字", "[]", "张三 签字", "[]"}));
    // Block 4 is the first photo and block 8 the shared signature. Photos may be up to 900 high
    // and signatures only 120, while pictureSize keeps the image's own pixels.
    EXPECT_EQ(blocks[4].pictureSize, QSizeF(400, 300));
    EXPECT_EQ(blocks[4].pictureBoxHeight, 900);
    EXPECT_EQ(blocks[8].pictureBoxHeight, 120);

    // The record has no attachments at all, so the closing hint about using the archive follows
    // from the video switch and not from the content.
    WorkLogExportOptions videosOnly{Format::Image};
    videosOnly.includeVideos = true;
    const QList<ExportPageBlock> document = WorkLogExport::makeSegments({record("班会")}, videosOnly, roster);
    EXPECT_EQ(texts(document), QStringList({"工作留痕", "默认班级  ·  共 1 条  ·  2024-05-01 导出",
                                            "2024-05-01  家访/约谈", "班会",
                                            "完整视频、语音、文件附件请用压缩包导出。"}));
}

TEST_F(WorkLogExportTest, OnePageOrNumberedPagesAsJpegAndPdf)
{
    const QStringList single = exported({record("家访")}, everything(Format::Image));
    ASSERT_EQ(single.size(), 1);
    // A single page carries no number; the suffixes _1 and _2 below appear once there are several.
    EXPECT_EQ(QFileInfo(single[0]).fileName(), "工作留痕_2024-05-01.jpg");
    EXPECT_EQ(QImage(single[0]).size(), QSize(1440, 1040));
    EXPECT_EQ(fileMode(single[0]), 0600);

    WorkLogRecord tall = record("长记录");
    // Two photos of this height can't share a page, which forces a second one.
    tall.attachments = {photo(tall, {1000, 1400}, "a.jpg"), photo(tall, {1000, 1400}, "b.jpg")};
    const QStringList pages = exported({tall}, everything(Format::Image));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].endsWith("工作留痕_2024-05-01_1.jpg"));
    EXPECT_TRUE(pages[1].endsWith("工作留痕_2024-05-01_2.jpg"));

    const QString pdf = exported({tall}, everything(Format::Pdf))[0];
    EXPECT_EQ(QFileInfo(pdf).fileName(), "工作留痕_2024-05-01.pdf");
    const QString info = QString::fromUtf8(runTool("pdfinfo", {"-f", "1", "-l", "2", pdf}).output);
    for (int i = 0; i < 2; ++i) {
        const QSize bitmap = QImage(pages[i]).size();
        // A PDF page measures half as many points as the matching image has pixels, so 1440 pixels
        // correspond to 720 pts. Checking both pages shows that the two formats break at the same
        // places.
        const QRegularExpression size(QStringLiteral("Page +%1 size: +%2 x %3 pts").arg(i + 1).arg(bitmap.width() / 2).arg(bitmap.height() / 2));
        EXPECT_TRUE(size.match(info).hasMatch()) << info.toStdString();
    }
}

TEST_F(WorkLogExportTest, AVeryLongBodyGoesOnOverPagesWithoutLosingText)
{
    // Numbered sentences spelt with Chinese digits, so page numbers cannot mix in.
    const QString digits = "零一二三四五六七八九";
    QString body;
    for (int i = 0; body.size() < 30000; ++i) {
        QString number = QString::number(i);
        for (QChar& c : number) {
            // Replaces each ASCII digit by its Chinese one, so 12 becomes 一二.
            c = digits.at(c.digitValue());
        }
        body += "第" + number + "句留痕内容。";
    }
    // The variable hides the helper of the same name, which is why the call needs this->.
    WorkLogRecord record = this->record("长文");
    record.body = body;
    const QString pdf = exported({record}, everything(Format::Pdf))[0];
    const QString info = QString::fromUtf8(runTool("pdfinfo", {pdf}).output);
    // Without a match toInt() returns 0, so missing pdfinfo output fails the check below.
    const int pageCount = QRegularExpression("Pages: +(\\d+)").match(info).captured(1).toInt();
    EXPECT_GE(pageCount, 3);
    QString text = QString::fromUtf8(runTool("pdftotext", {pdf, "-"}).output);
    // Removes page numbers such as "1 / 3" and all whitespace, including the breaks pdftotext puts
    // between lines and pages. The body has no ASCII digits, slashes or spaces, so none of it is
    // lost.
    text.remove(QRegularExpression("\\d+\\s*/\\s*\\d+|\\s"));
    EXPECT_TRUE(text.contains(body)) << "the pieces join back into the whole body";
}

TEST_F(WorkLogExportTest, TheArchiveListsAndExtractsUnderItsOwnNamesAndDate)
{
    WorkLogRecord visit = record("家访");
    visit.attachments = {photo(visit, {4, 4}, "IMG_20240501.jpg"), file(visit, "报告.pdf")};
    const QString zip = exported({visit}, everything())[0];
    const QStringList names{"摘要.txt", "照片/IMG_20240501.jpg", "文件/报告.pdf"};
    // unzip converts names according to the locale; without UTF-8 the Chinese names could be
    // listed and written differently.
    const QStringList utf8Locale{"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

    const ToolResult listing = runTool("unzip", {"-l", zip}, {}, utf8Locale);
    ASSERT_EQ(listing.exitCode, 0) << listing.output.toStdString();
    const QString listed = QString::fromUtf8(listing.output);
    for (const QString& name : names) {
        // The time belongs to each entry in the archive. The line break after the name makes sure
        // that nothing follows it.
        const QRegularExpression line("2024-05-01 10:00 +" + QRegularExpression::escape(name) + "\n");
        EXPECT_TRUE(listed.contains(line)) << listed.toStdString();
    }

    const QString target = AppPaths::temporaryDirectory() + "/unzipped";
    const ToolResult extract = runTool("unzip", {"-q", zip, "-d", target}, {}, utf8Locale);
    ASSERT_EQ(extract.exitCode, 0) << extract.output.toStdString();
    QFile archive(zip);
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    const ZipReader::Entries entries = ZipReader::extract(archive.readAll());
    // The keys are in code point order (摘, 文, 照), which differs from the order in which the
    // entries were written.
    EXPECT_EQ(entries.keys(), QStringList({"摘要.txt", "文件/报告.pdf", "照片/IMG_20240501.jpg"}));
    for (const QString& name : names) {
        QFile unzipped(target + "/" + name);
        ASSERT_TRUE(unzipped.open(QIODevice::ReadOnly)) << name.toStdString();
        // Two independent readers must agree byte for byte, so this covers the app's ZipReader as
        // well as the archive.
        EXPECT_EQ(unzipped.readAll(), entries.value(name)) << name.toStdString();
    }
}

TEST_F(WorkLogExportTest, ThePdfTextReadsAsTheRecordWasWritten)
{
    WorkLogRecord visit = record("校车接送黄俊杰");
    visit.body = "民族团结，家长说青霉素过敏。";
    visit.place = "马家村";
    visit.attachments = {photo(visit, {400, 300}, "IMG_20240501_0830.jpg")};
    const QString pdf = exported({visit}, everything(Format::Pdf))[0];
    // A PDF can draw the right glyph and still map it to another character, so the check uses the
    // extracted text and not the look of the page.
    const QString text = QString::fromUtf8(runTool("pdftotext", {pdf, "-"}).output);
    for (const QString& expected : {QStringLiteral("校车接送黄俊杰"), QStringLiteral("民族团结，家长说青霉素过敏。"),
                                    QStringLiteral("马家村"), QStringLiteral("IMG_20240501_0830.jpg")}) {
        // Each string has to come out unbroken, so these are short enough to stay on one line.
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
}
