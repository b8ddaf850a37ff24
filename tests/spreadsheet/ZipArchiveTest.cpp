/*
 * Checks the ZIP code from both ends: archives from ZipWriter and ZipStreamWriter are compared
 * byte by byte, opened with unzip and python3, and read back with ZipReader. Archives the writers
 * would not produce come from the zip command, from python or from the craft helpers, which can
 * put false sizes, flags and checksums in a record. ZipReader::extract is exercised both through
 * the central directory and through the walk over local records that it falls back to. Tests that
 * look at time stamps fix the Clock first, since the stamp is taken from it.
 */
#include "EnvironmentScope.h"
#include "ExternalTool.h"
#include "KivoraTest.h"
#include "ZipTestArchives.h"
#include "platform/Clock.h"
#include "spreadsheet/CRC32.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/ZipBytes.h"
#include "spreadsheet/ZipDosTime.h"
#include "spreadsheet/ZipFileSource.h"
#include "spreadsheet/ZipMemorySource.h"
#include "spreadsheet/ZipReader.h"
#include "spreadsheet/ZipStreamWriter.h"
#include "spreadsheet/ZipWriter.h"
#include "spreadsheet/ZipWriterError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ZipArchiveTest : public KivoraTest {
protected:
    // Creates the parent folders too, so a name such as src/sub/b.txt works. The file is closed
    // when the function returns, so its contents are complete before an external tool opens it.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A file that cannot be opened reads as an empty array, which then fails in the caller's own
    // checks.
    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

// Expects extract to throw, with both the error case and the message shown to the user. Any other
// exception type passes through and fails the calling test.
void expectUnzipFailed(const QByteArray& archive) {
    try {
        ZipReader::extract(archive);
        ADD_FAILURE() << "archive was read";
    } catch (const ExcelIOError& error) {
        EXPECT_EQ(error.errorCase(), ExcelIOError::Case::unzipFailed);
        EXPECT_EQ(error.userMessage(), QStringLiteral("Excel 文件损坏或无法解压"));
    }
}

// Covers a name and contents beyond ASCII, an entry without data, and an entry of 70,000 bytes,
// more than 16 bits can count.
ZipWriter sampleWriter() {
    ZipWriter writer;
    writer.add("学生/名单.txt", QStringLiteral("张三\n李四").toUtf8());
    writer.add("empty.bin", {});
    writer.add("data/bytes.bin", QByteArray(70000, '\xA5'));
    return writer;
}

} // namespace

TEST_F(ZipArchiveTest, Crc32MatchesTheZipCheckValue) {
    // The CRC-32 of the digits 1 to 9 is the customary check value for this polynomial and bit
    // order.
    EXPECT_EQ(CRC32::hash("123456789"), 0xCBF43926u);
    EXPECT_EQ(CRC32::hash({}), 0u);
    EXPECT_EQ(CRC32::table()[1], 0x77073096u);
}

TEST_F(ZipArchiveTest, FreshWriterFinalizesToTheBareEndRecord) {
    // The end record is 22 bytes: the signature, then 18 bytes of counts, sizes, offset and
    // comment length, which are all zero without entries.
    const QByteArray expected = QByteArray::fromHex("504b0506") + QByteArray(18, '\0');
    EXPECT_EQ(ZipWriter().finalize(), expected);
}

TEST_F(ZipArchiveTest, StoredEntryHasTheDocumentedLayout) {
    // DOS time packs hour, minute and half the seconds: 8 << 11 | 30 << 5 | 5 is 0x43C5, so second
    // 11 becomes 10. The date packs years since 1980, month and day: 44 << 9 | 9 << 5 | 1 is
    // 0x5921.
    Clock::setFixed(QDateTime(QDate(2024, 9, 1), QTime(8, 30, 11)));
    ZipWriter writer;
    writer.add("a", "xyz");
    const QByteArray archive = writer.finalize();
    // Made by Unix (0x0314), mode 0100644, 2024-09-01 08:30:10 in DOS form
    // (time 0x43C5, date 0x5921) in both records.
    EXPECT_EQ(archive.toHex(),
              QByteArray("504b0304140000080000c543215967ba8eeb0300000003000000010000006178797a"
                         "504b0102140314000008"
                         "0000c543215967ba8eeb03000000030000000100000000000000"
                         "00000000a48100000000"
                         "61"
                         "504b050600000000010001002f000000220000000000"));
    // Finalizing does not use the writer up; a second call gives the same bytes.
    EXPECT_EQ(writer.finalize(), archive);
}

TEST_F(ZipArchiveTest, DosTimesHoldTheLocalMomentWithinTheFormatsYears) {
    // Moments outside the format's range are moved to its nearest end. 1970 becomes the start of
    // 1980, with date 0 << 9 | 1 << 5 | 1 = 0x0021. The year 2200 becomes the last stamp of 2107,
    // where 127 << 9 | 12 << 5 | 31 is 0xFF9F and the seconds end at 58.
    const struct {
        QDateTime instant;
        std::uint16_t time;
        std::uint16_t date;
    } cases[] = {
        {QDateTime(QDate(2024, 9, 1), QTime(8, 30, 11)), 0x43C5, 0x5921},
        {QDateTime(QDate(1980, 1, 1), QTime(0, 0)), 0x0000, 0x0021},
        {QDateTime(QDate(1970, 6, 1), QTime(12, 0)), 0x0000, 0x0021},
        {QDateTime(QDate(2107, 12, 31), QTime(23, 59, 59)), 0xBF7D, 0xFF9F},
        {QDateTime(QDate(2200, 1, 1), QTime(0, 0)), 0xBF7D, 0xFF9F},
    };
    for (const auto& c : cases) {
        const ZipDosTime stamp = ZipDosTime::from(c.instant);
        EXPECT_EQ(stamp.time, c.time) << c.instant.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(stamp.date, c.date) << c.instant.toString(Qt::ISODate).toStdString();
    }
}

// Whatever zone the suite runs in, these archives are written in China,
// eight hours ahead of UTC: both writers stamp the wall clock there.
TEST_F(ZipArchiveTest, BothWritersStampTheLocalDateAndTimeOfAZoneAwayFromUtc) {
    // Needs a name so that it lives until the end of the test; a temporary would be destroyed
    // before the first archive is written.
    const EnvironmentScope china{{"TZ", "Asia/Shanghai"}};
    const struct {
        QDateTime instant;
        std::uint16_t time;
        std::uint16_t date;
    } cases[] = {
        // 00:30:11 UTC is 08:30:11 in China
        {QDateTime(QDate(2024, 9, 1), QTime(0, 30, 11), Qt::UTC), 0x43C5, 0x5921},
        // 20:00 UTC on 31 August is 04:00 on 1 September there
        {QDateTime(QDate(2024, 8, 31), QTime(20, 0), Qt::UTC), 0x2000, 0x5921},
    };
    for (const auto& c : cases) {
        Clock::setFixed(c.instant);
        ZipWriter memory;
        memory.add("名单.txt", "x");
        QBuffer streamed;
        streamed.open(QIODevice::WriteOnly);
        ZipStreamWriter stream(streamed);
        stream.add("名单.txt", "x");
        stream.finish();
        for (const QByteArray& archive : {memory.finalize(), streamed.data()}) {
            const qsizetype central = archive.indexOf(QByteArray("PK\x01\x02", 4));
            // A local record comes first, so the directory cannot start at 0, and -1 would mean it
            // was not found. Stopping here keeps the reads below from using a bad offset.
            ASSERT_GT(central, 0);
            // Time and date lie at 10 and 12 in a local record but at 12 and 14 in a central one,
            // which has the extra two-byte "made by" field before them.
            const std::uint16_t stamps[] = {ZipBytes::read16(archive, 10), ZipBytes::read16(archive, 12),
                                            ZipBytes::read16(archive, central + 12),
                                            ZipBytes::read16(archive, central + 14)};
            EXPECT_EQ(stamps[0], c.time) << c.instant.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(stamps[1], c.date) << c.instant.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(stamps[2], c.time) << "the central directory says the same";
            EXPECT_EQ(stamps[3], c.date);
        }
    }
}

// The bytes the writer made before it stamped times and Unix attributes:
// made by MS-DOS, time and date 0. Archives of that kind still read.
TEST_F(ZipArchiveTest, ArchivesWrittenTheOldWayStillRead) {
    const QByteArray old = QByteArray::fromHex(
        "504b03041400000800000000000067ba8eeb0300000003000000010000006178797a"
        "504b010214001400000800000000000067ba8eeb03000000030000000100000000000000"
        "0000000000000000000061"
        "504b050600000000010001002f000000220000000000");
    EXPECT_EQ(ZipReader::extract(old), (ZipReader::Entries{{"a", "xyz"}}));
}

TEST_F(ZipArchiveTest, UnzipListsAndExtractsChineseNamesWithTheirDate) {
    Clock::setFixed(QDateTime(QDate(2024, 9, 1), QTime(8, 30)));
    const QString path = writeFile("备份.zip", sampleWriter().finalize());
    // The tool runs under a UTF-8 locale so that it can print the Chinese names and create files
    // under them.
    const QStringList utf8Locale{"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

    const ToolResult listing = runTool("unzip", {"-l", path}, {}, utf8Locale);
    ASSERT_EQ(listing.exitCode, 0) << listing.output.constData();
    const QString listed = QString::fromUtf8(listing.output);
    EXPECT_TRUE(listed.contains(QRegularExpression("2024-09-01 08:30 +学生/名单.txt\\n"))) << listed.toStdString();
    // A stamp of zero, or one moved to the start of the format's range, would be listed with the
    // year 1980.
    EXPECT_FALSE(listed.contains("1980")) << listed.toStdString();

    const QString target = dir_.filePath("out");
    const ToolResult extract = runTool("unzip", {"-q", path, "-d", target}, {}, utf8Locale);
    ASSERT_EQ(extract.exitCode, 0) << extract.output.constData();
    QFile names(target + "/学生/名单.txt");
    ASSERT_TRUE(names.open(QIODevice::ReadOnly)) << "extracted under its own name";
    EXPECT_EQ(names.readAll(), QStringLiteral("张三\n李四").toUtf8());
    // The stored mode 0644 must reach the disk: no execute bit for the owner and no write bit for
    // others.
    EXPECT_FALSE(QFileInfo(names).permissions() & (QFile::ExeOwner | QFile::WriteOther));
    // Exact equality works because the fixed time has zero seconds; an odd second would come back
    // one lower.
    EXPECT_EQ(QFileInfo(names).lastModified(), QDateTime(QDate(2024, 9, 1), QTime(8, 30)));

    // Python exposes the raw fields: create_system 3 stands for Unix, and the upper 16 bits of
    // external_attr hold the file mode.
    const ToolResult python = runTool(
        "python3", {"-c",
                    "import sys, zipfile\n"
                    "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                    "    print(i.filename, i.create_system, oct(i.external_attr >> 16), i.date_time)",
                    path});
    ASSERT_EQ(python.exitCode, 0) << python.output.constData();
    EXPECT_EQ(QString::fromUtf8(python.output).split('\n').first(),
              "学生/名单.txt 3 0o100644 (2024, 9, 1, 8, 30, 0)");
}

TEST_F(ZipArchiveTest, WrittenArchivePassesIndependentReadersAndReadsBack) {
    // Given an archive with a Chinese name, an empty entry and a large entry
    const ZipWriter writer = sampleWriter();
    const QByteArray archive = writer.finalize();
    const QString path = writeFile("sample.zip", archive);

    // Then unzip and python3's zipfile accept it and see the same contents
    const ToolResult unzip = runTool("unzip", {"-t", path});
    EXPECT_EQ(unzip.exitCode, 0) << unzip.output.constData();
    // testzip() reads every entry and returns the name of the first one with a bad checksum, so
    // None means that all of them passed.
    const ToolResult python =
        runTool("python3",
                {"-c",
                 "import sys,zipfile,hashlib\n"
                 "z=zipfile.ZipFile(sys.argv[1])\n"
                 "assert z.testzip() is None\n"
                 "for i in z.infolist(): print(i.filename, i.file_size, hashlib.md5(z.read(i)).hexdigest())",
                 path});
    ASSERT_EQ(python.exitCode, 0) << python.output.constData();
    const QStringList lines = QString::fromUtf8(python.output).trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    // infolist() follows the order of the directory, so the first line belongs to the entry added
    // first.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("学生/名单.txt ")));

    // And our reader returns every entry unchanged
    const ZipReader::Entries entries = ZipReader::extract(archive);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.value("学生/名单.txt"), QStringLiteral("张三\n李四").toUtf8());
    // value() also gives an empty array for a missing key, so the entry's presence is checked on
    // its own.
    EXPECT_TRUE(entries.contains("empty.bin"));
    EXPECT_TRUE(entries.value("empty.bin").isEmpty());
    EXPECT_EQ(entries.value("data/bytes.bin"), QByteArray(70000, '\xA5'));
}

TEST_F(ZipArchiveTest, FinalizeToDeviceWritesTheSameBytesAndReportsFailure) {
    const ZipWriter writer = sampleWriter();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writer.finalize(buffer));
    EXPECT_EQ(buffer.data(), writer.finalize());

    // A buffer opened only for reading refuses the write, which must come back as false and not
    // pass for a finished archive.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(writer.finalize(readOnly));
}

TEST_F(ZipArchiveTest, ArchivesMadeByZipReadBackEntryByEntry) {
    // Given files packed by the zip command with DEFLATE, in a folder tree
    QByteArray text;
    for (int i = 0; i < 2000; ++i) {
        text += QStringLiteral("第%1行,学号%2\n").arg(i).arg(2024000 + i).toUtf8();
    }
    QByteArray binary;
    for (int i = 0; i < 50000; ++i) {
        // The product stays below 2^31 for every i, and the pattern repeats after 251 bytes, so
        // the data is the same on each run and gives DEFLATE long matches.
        binary += static_cast<char>((i * 7919) % 251);
    }
    const QMap<QString, QByteArray> files{
        {"表格.csv", text}, {"sub/binary.bin", binary}, {"sub/empty.txt", {}}};
    for (auto it = files.begin(); it != files.end(); ++it) {
        writeFile("src/" + it.key(), it.value());
    }
    // Runs inside src so that the stored names are relative to it. The archive is created one
    // level up, where zip does not pack it into itself.
    const ToolResult zip =
        runTool("zip", {"-r", "-9", "-X", dir_.filePath("packed.zip"), "."}, dir_.filePath("src"));
    ASSERT_EQ(zip.exitCode, 0) << zip.output.constData();
    QFile packed(dir_.filePath("packed.zip"));
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));

    // When our reader unpacks it
    const ZipReader::Entries entries = ZipReader::extract(packed.readAll());

    // Then every file comes back whole (folders as their own empty entries)
    for (auto it = files.begin(); it != files.end(); ++it) {
        ASSERT_TRUE(entries.contains(it.key())) << it.key().toStdString();
        EXPECT_EQ(entries.value(it.key()), it.value()) << it.key().toStdString();
    }
    // zip -r records a folder as an entry of its own, with a trailing slash and no data.
    EXPECT_TRUE(entries.contains("sub/"));
}

TEST_F(ZipArchiveTest, BytesThatAreNoArchiveFail) {
    expectUnzipFailed("姓名,学号\n张三,2024001\n");
    expectUnzipFailed({});
    // A well-formed archive without entries is refused just like bytes that are no archive at all.
    expectUnzipFailed(ZipWriter().finalize());
}

// The writer accepts a repeated path and stores both entries; the reader's result has one value
// per path, so the order of the records decides.
TEST_F(ZipArchiveTest, LaterEntryWithTheSamePathWins) {
    ZipWriter writer;
    writer.add("a.txt", "first");
    writer.add("a.txt", "second");
    EXPECT_EQ(ZipReader::extract(writer.finalize()).value("a.txt"), QByteArray("second"));
}

TEST_F(ZipArchiveTest, LongCommentIsReadThroughTheCentralDirectory) {
    const QByteArray withComment =
        craftArchive({deflatedEntry("a.txt", "hello hello hello")}, true, QByteArray(65535, 'c'));
    // 65,535 bytes is the longest comment its 16-bit length can express, so the 22-byte end record
    // lies as far from the end of the archive as the format allows.
    EXPECT_EQ(ZipReader::findEOCD(withComment), withComment.size() - 22 - 65535);
    EXPECT_EQ(ZipReader::extractViaCentralDirectory(withComment).value("a.txt"),
              QByteArray("hello hello hello"));
}

TEST_F(ZipArchiveTest, DamagedCentralDirectoryFallsBackToTheLocalRecords) {
    const QList<CraftedEntry> entries{storedEntry("a.txt", "alpha"),
                                      deflatedEntry("b.txt", "beta beta beta")};

    // no end record at all
    QByteArray noEnd = craftArchive(entries, false);
    // More than an end record with the longest comment could span (22 + 65,535 bytes). The walk
    // over local records has to stop at this filler and still keep the entries it has read.
    noEnd += QByteArray(70000, 'x');
    EXPECT_FALSE(ZipReader::findEOCD(noEnd));
    EXPECT_EQ(ZipReader::extract(noEnd).value("b.txt"), QByteArray("beta beta beta"));

    // an end record whose directory points at no local record
    QByteArray badOffsets = craftArchive(entries);
    // There is no comment, so the end record starts 22 bytes before the end; the directory's
    // offset is at 16 within it, which is size - 6.
    const qsizetype central = ZipBytes::read32(badOffsets, badOffsets.size() - 6);
    for (qsizetype at = central; at < badOffsets.size() - 22; ++at) {
        if (ZipBytes::read32(badOffsets, at) == ZipBytes::kCentralSignature) {
            // Byte 42 is the lowest byte of the local record's offset. Both entries now point to
            // 127, while their records start at 0 and at 40 (30 bytes of header, 5 of name, 5 of
            // data).
            badOffsets[at + 42] = '\x7F';
        }
    }
    // Reading through the directory alone gives an empty result here and does not throw; extract
    // takes that as its cue to walk the local records.
    EXPECT_TRUE(ZipReader::extractViaCentralDirectory(badOffsets).isEmpty());
    const ZipReader::Entries found = ZipReader::extract(badOffsets);
    EXPECT_EQ(found.value("a.txt"), QByteArray("alpha"));
    EXPECT_EQ(found.value("b.txt"), QByteArray("beta beta beta"));
}

TEST_F(ZipArchiveTest, LocalWalkStopsAtADataDescriptor) {
    CraftedEntry streamed = deflatedEntry("later.txt", "streamed");
    // Bit 3 says that the sizes and checksum follow the data, so a walk cannot rely on the header
    // to find the next record. It stops there and keeps what came before.
    streamed.flags = 0x0008;
    EXPECT_EQ(ZipReader::extract(craftArchive({storedEntry("first.txt", "one"), streamed}, false)).keys(),
              QStringList{"first.txt"});
    // With the flagged entry in first place nothing has been read when the walk stops, and an
    // empty result is an error.
    expectUnzipFailed(craftArchive({streamed}, false));
}

// Names are read in the encoding their writer used: UTF-8 when flagged so,
// else UTF-8 when they are, else GB18030 as Chinese Windows writes them. A
// name flagged UTF-8 that is not reads as the empty path.
TEST_F(ZipArchiveTest, NamesReadInTheEncodingTheirWriterUsed) {
    QStringEncoder gb18030("GB18030");
    CraftedEntry flagged = storedEntry(QStringLiteral("学生/名单.txt").toUtf8(), "flagged");
    flagged.flags = ZipBytes::kUtf8NameFlag;
    // 0xB1 can only continue a UTF-8 character, not start one, so the name contradicts its flag.
    // It must not fall back to GB18030 as an unflagged name would.
    CraftedEntry flaggedWrongly = storedEntry("\xB1\xED.txt", "flagged, but GB18030");
    flaggedWrongly.flags = ZipBytes::kUtf8NameFlag;
    const QList<CraftedEntry> entries{
        storedEntry(gb18030.encode(QStringLiteral("班主任备份_20240901/照片.jpg")), "windows"),
        storedEntry(QStringLiteral("成绩.csv").toUtf8(), "unflagged UTF-8"),
        flagged,
        flaggedWrongly,
    };
    // Names occur in the central and in the local records, and both ways of reading must decode
    // them alike.
    for (const bool central : {true, false}) {
        const ZipReader::Entries found = ZipReader::extract(craftArchive(entries, central));
        EXPECT_EQ(found.value("班主任备份_20240901/照片.jpg"), "windows") << central;
        EXPECT_EQ(found.value("成绩.csv"), "unflagged UTF-8") << central;
        EXPECT_EQ(found.value("学生/名单.txt"), "flagged") << central;
        EXPECT_EQ(found.value(QString()), "flagged, but GB18030") << central;
    }
}

// More than 65,535 entries, or sizes beyond 32 bits, put the true numbers in
// zip64 records: every entry is read, or the directory tells it is short.
TEST_F(ZipArchiveTest, Zip64ArchivesReadWholeOrTellTheyAreShort) {
    // Given 70,000 entries written by python's zipfile
    const QString many = dir_.filePath("many.zip");
    // Python switches to zip64 end records by itself once the count no longer fits in 16 bits.
    const ToolResult made = runTool("python3", {"-c",
                                                "import sys, zipfile\n"
                                                "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                                "    for i in range(70000):\n"
                                                "        z.writestr('photos/%d.jpg' % i, b'p%d' % i)\n",
                                                many});
    ASSERT_EQ(made.exitCode, 0) << made.output.constData();
    QFile file(many);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reads the directory from a file here and from memory in the lambda below; both sources go
    // through the same centralDirectory.
    ZipFileSource source(file);
    const ZipReader::CentralDirectory directory = ZipReader::centralDirectory(source);
    EXPECT_EQ(directory.declaredCount, 70000);
    ASSERT_EQ(directory.entries.size(), 70000);
    EXPECT_EQ(directory.entries.last().path, "photos/69999.jpg");
    EXPECT_EQ(ZipReader::extract(readAll(many)).value("photos/69999.jpg"), "p69999");

    // Given sizes kept in zip64 extra fields, as `zip -fz` writes them
    writeFile("src/a.txt", "alpha");
    writeFile("src/sub/b.txt", "beta");
    const ToolResult forced = runTool("zip", {"-q", "-r", "-fz", dir_.filePath("forced.zip"), "."}, dir_.filePath("src"));
    ASSERT_EQ(forced.exitCode, 0) << forced.output.constData();
    const ZipReader::Entries found = ZipReader::extract(readAll(dir_.filePath("forced.zip")));
    EXPECT_EQ(found.value("a.txt"), "alpha");
    EXPECT_EQ(found.value("sub/b.txt"), "beta");

    // A zip64 count larger than the directory, or a zip64 record that is not
    // where its locator points, is told apart from a whole directory.
    const QList<CraftedEntry> two{storedEntry("a", "1"), storedEntry("b", "2")};
    // Returns the directory by value, so it can still be used after the memory source is gone.
    const auto read = [](const QByteArray& archive) {
        ZipMemorySource memory(archive);
        return ZipReader::centralDirectory(memory);
    };
    EXPECT_EQ(read(craftZip64Archive(two)).entries.size(), 2);
    EXPECT_EQ(read(craftZip64Archive(two)).declaredCount, 2);
    // The record claims 70,000 entries while the directory holds two. The reader returns what it
    // found along with the claim, and a caller sees the shortfall by comparing the two.
    const ZipReader::CentralDirectory longer = read(craftZip64Archive(two, 70000));
    EXPECT_EQ(longer.entries.size(), 2);
    EXPECT_EQ(longer.declaredCount, 70000);
    QByteArray lost = craftZip64Archive(two);
    // Overwrites the last byte of the zip64 end record's signature, so the locator leads to
    // something that is no longer such a record.
    lost[lost.indexOf("PK\x06\x06") + 3] = 'X';
    EXPECT_GT(read(lost).declaredCount, read(lost).entries.size());
}

// Entries whose data does not match their header are left out whole, never cut
// or padded, and a declared size is never allocated up front.
TEST_F(ZipArchiveTest, EntriesThatDoNotMatchTheirHeaderAreRefused) {
    // 2,800 bytes of repetitive text. Each case below changes one aspect of an otherwise correct
    // entry, so a refusal can be put down to that change.
    const QByteArray contents = QByteArray("kivora ").repeated(400);
    struct Case {
        const char* what;
        CraftedEntry entry;
    };
    QList<Case> cases;
    CraftedEntry entry = deflatedEntry("bad", contents);
    entry.uncompressedSize = 0xFFFFFFFFu;
    cases.append({"declares 4 GiB", entry});
    entry = deflatedEntry("bad", contents);
    entry.uncompressedSize = 100;
    cases.append({"inflates beyond its declared size", entry});
    entry = deflatedEntry("bad", contents);
    entry.uncompressedSize = 0;
    cases.append({"declares size 0", entry});
    entry = deflatedEntry("bad", contents);
    // Declares 2,801 bytes for a stream that ends cleanly after 2,800; the reader must not fill
    // the gap.
    entry.uncompressedSize += 1;
    cases.append({"inflates short of its declared size", entry});
    entry = deflatedEntry("bad", contents);
    entry.crc ^= 1;
    cases.append({"deflated with a wrong CRC", entry});
    entry = storedEntry("bad", contents);
    entry.crc ^= 1;
    cases.append({"stored with a wrong CRC", entry});
    entry = storedEntry("bad", contents);
    // Stored data is not compressed, so its two sizes have to agree; here they are 2,800 and
    // 2,799.
    entry.uncompressedSize -= 1;
    cases.append({"stored with mismatched sizes", entry});
    entry = deflatedEntry("bad", contents);
    entry.data.chop(entry.data.size() / 2);
    // Follows the cut, so the record's length is right again and only the DEFLATE stream inside it
    // is incomplete.
    entry.compressedSize = static_cast<std::uint32_t>(entry.data.size());
    cases.append({"cut deflate stream", entry});
    entry = deflatedEntry("bad", contents);
    entry.method = 12;
    cases.append({"unknown method", entry});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The good entry keeps the result from being empty, which would throw, and it shows that a
        // bad entry does not take its neighbours with it.
        const QList<CraftedEntry> entries{storedEntry("good", "ok"), c.entry};
        for (bool central : {true, false}) {
            const ZipReader::Entries found = ZipReader::extract(craftArchive(entries, central));
            // Comparing all the keys also rules out a refused entry that is listed with empty or
            // partial contents.
            EXPECT_EQ(found.keys(), QStringList{"good"});
        }
    }
}

TEST_F(ZipArchiveTest, DecodeZlibYieldsExactlyTheDeclaredSize) {
    // The result has a value only when the stream yields exactly the declared 200,000 bytes. A
    // smaller limit, a larger one and input that is not DEFLATE all give none.
    const QByteArray contents = QByteArray("0123456789").repeated(20000);
    const QByteArray packed = rawDeflate(contents);
    EXPECT_EQ(ZipReader::decodeZlib(packed, static_cast<std::uint32_t>(contents.size())), contents);
    EXPECT_FALSE(ZipReader::decodeZlib(packed, 1024));
    EXPECT_FALSE(ZipReader::decodeZlib(packed, std::numeric_limits<std::uint32_t>::max()));
    EXPECT_FALSE(ZipReader::decodeZlib("not deflate at all", 10));
}

TEST_F(ZipArchiveTest, WriterRefusesWhatTheFormatCannotHold) {
    ZipWriter writer;
    // The entry count in the end record has 16 bits, so 65,535 is the last one that fits.
    for (int i = 0; i < 65535; ++i) {
        writer.add(QString::number(i), {});
    }
    EXPECT_THROW(writer.add("one more", {}), ZipWriterError);
    // The refused entry leaves the writer as it was, and it can still be finalized.
    EXPECT_EQ(writer.entryCount(), 65535);
    EXPECT_EQ(ZipReader::extract(writer.finalize()).size(), 65535);

    // The name's length is a 16-bit field as well, and 70,000 ASCII letters take 70,000 bytes.
    EXPECT_THROW(ZipWriter().add(QString(70000, u'a'), {}), ZipWriterError);
}
