/*
 * Compares ZipStreamWriter, which writes entries to a device as they are added, with the in-memory
 * ZipWriter, whose bytes serve as the reference. It also checks how the streaming writer fails: on
 * a missing file, on one entry too many and on a device that runs full. The comparison needs a
 * fixed Clock, because both writers stamp the current time.
 */
#include "KivoraTest.h"
#include "platform/Clock.h"
#include "platform/ExportFileError.h"
#include "spreadsheet/ZipStreamWriter.h"
#include "spreadsheet/ZipWriter.h"
#include "spreadsheet/ZipWriterError.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class ZipStreamWriterTest : public KivoraTest {
protected:
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = homePath() + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
};

// A device that accepts `room` bytes and then fails, as a full disk does.
class FullDevice : public QBuffer {
public:
    explicit FullDevice(qint64 room)
        : room_(room)
    {
    }

protected:
    // Refuses a write that would pass the limit as a whole and takes no part of it; -1 is how a
    // QIODevice reports an error.
    qint64 writeData(const char* data, qint64 length) override
    {
        if (pos() + length > room_) {
            return -1;
        }
        return QBuffer::writeData(data, length);
    }

private:
    qint64 room_;
};

} // namespace

TEST_F(ZipStreamWriterTest, StreamedArchiveEqualsTheInMemoryOne)
{
    Clock::setFixed(QDateTime(QDate(2024, 9, 1), QTime(8, 30, 11)));
    // Ends 17 bytes past a whole number of MiB, so copying in blocks of 1 MiB or a smaller power
    // of two from 32 up finishes with a partial block.
    const QByteArray big(3 * 1024 * 1024 + 17, '\xA5');
    ZipWriter memory;
    memory.add("摘要.txt", QStringLiteral("张三\n李四").toUtf8());
    memory.add("empty.bin", {});
    memory.add("视频/a.mp4", big);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The archive does not start at position 0 of the device. The final comparison shows that its
    // offsets count from its own start.
    buffer.write("prefix");
    ZipStreamWriter streamed(buffer);
    streamed.add("摘要.txt", QStringLiteral("张三\n李四").toUtf8());
    EXPECT_TRUE(streamed.addFile("empty.bin", writeFile("empty", {})));
    // A file that is missing gives false and leaves no trace in the archive, so the count below is
    // 3 and the next entry still lines up.
    EXPECT_FALSE(streamed.addFile("gone.bin", homePath() + "/missing"));
    EXPECT_TRUE(streamed.addFile("视频/a.mp4", writeFile("big", big)));
    streamed.finish();

    EXPECT_EQ(streamed.entryCount(), 3);
    EXPECT_EQ(buffer.data(), "prefix" + memory.finalize());
}

TEST_F(ZipStreamWriterTest, RefusesTheEntryBeyondTheFormatsCount)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ZipStreamWriter zip(buffer);
    for (int i = 0; i < 65535; ++i) {
        zip.add(QString::number(i), {});
    }
    try {
        zip.add("one more", {});
        ADD_FAILURE() << "the entry was added";
    } catch (const ZipWriterError& error) {
        EXPECT_EQ(error.userMessage(), "文件过大，无法打包");
    }
}

TEST_F(ZipStreamWriterTest, ADeviceThatFillsUpFailsTheArchive)
{
    FullDevice device(100);
    device.open(QIODevice::WriteOnly);
    ZipStreamWriter zip(device);
    // The 200 data bytes alone exceed the room of 100. The error has to come from add itself,
    // without waiting for finish().
    EXPECT_THROW(zip.add("a.bin", QByteArray(200, 'x')), ExportFileError);
}
