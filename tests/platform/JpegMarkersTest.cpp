#include "platform/JpegMarkers.h"

#include <QByteArray>
#include <gtest/gtest.h>

// The marker skeletons of photos as cameras write them, their scans a few
// bytes long: the walk passes over restart markers and stuffed bytes inside
// a scan, and a Huffman table written before the frame is no frame.
TEST(JpegMarkersTest, AWholePhotoIsWalkedToItsEndAndItsFrameRead)
{
    const QByteArray start = QByteArray::fromHex("FFD8");
    const QByteArray restartInterval = QByteArray::fromHex("FFDD00040001");
    const QByteArray huffmanTable = QByteArray::fromHex("FFC4000300");
    const QByteArray baselineFrame = QByteArray::fromHex("FFC0000B08000100010101110000");
    const QByteArray progressiveFrame = QByteArray::fromHex("FFC2000B08000100010101110000");
    const QByteArray scan =
        QByteArray::fromHex("FFDA000801010000003F00") + QByteArray::fromHex("12FF0034FFD056FF0078FFD19A");
    const QByteArray end = QByteArray::fromHex("FFD9");
    const struct {
        const char* what;
        QByteArray bytes;
        bool reachesEnd;
        bool progressive;
    } cases[] = {
        {"restart markers in the scan", start + restartInterval + baselineFrame + huffmanTable + scan + end,
         true, false},
        {"the tables before a progressive frame", start + huffmanTable + progressiveFrame + scan + end, true,
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JpegMarkers::reachesEndOfImage(c.bytes), c.reachesEnd) << c.what;
        EXPECT_EQ(JpegMarkers::isProgressive(c.bytes), c.progressive) << c.what;
    }
}
