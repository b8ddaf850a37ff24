/*
 * Follows a student's code along its whole path: ids are encoded into a URL, the URL is drawn as
 * an image, read back from a picture, decoded, and looked up among the students of the current
 * class. Payload tests need no database; the others use the fixture for a current class. Images
 * are read with zbar as well as with the app's own reader, so a code that only the app can read
 * would fail.
 */
#include "HomeworkFixture.h"
#include "homework/StudentQRCode.h"
#include "homework/StudentQRLookup.h"
#include "homework/StudentQRPayload.h"
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "ExternalTool.h"

#include <QPainter>

using StudentQRLookup::Result;

namespace {

StudentListItem listed(const QString& localId, const QString& name)
{
    StudentListItem item;
    item.localId = localId;
    item.name = name;
    return item;
}


} // namespace

TEST(StudentQRPayloadTest, EncodesAndDecodesTheStudentUrl)
{
    EXPECT_EQ(StudentQRPayload::encode("c1", "u1"), "kivora.ostrel://s?c=c1&u=u1");
    // An ampersand inside an id becomes %26, so it cannot split the query into another field.
    EXPECT_EQ(StudentQRPayload::encode("a&b", "u 1"), "kivora.ostrel://s?c=a%26b&u=u%201");

    // Scheme and host ignore case, but the keys and a path segment do not: S passes as host and
    // fails as path. The `s` may be the host or the last segment. Values are trimmed and must not
    // be empty, the first of two equal keys wins, unknown keys are ignored and a plus stays a
    // plus.
    const struct {
        const char* text;
        std::optional<StudentQRPayload::Hit> hit;
    } cases[] = {
        {"kivora.ostrel://s?c=c1&u=u1", StudentQRPayload::Hit{"c1", "u1"}},
        {" KIVORA.OSTREL://S?u=u1&c=c1\n", StudentQRPayload::Hit{"c1", "u1"}},
        {"kivora.ostrel://s?c=%20c1%20&u=u1", StudentQRPayload::Hit{"c1", "u1"}},
        {"kivora.ostrel://x/s?c=c1&u=u1", StudentQRPayload::Hit{"c1", "u1"}},
        {"kivora.ostrel://x/s/?c=c1&u=u1", StudentQRPayload::Hit{"c1", "u1"}},
        {"kivora.ostrel:s?c=c1&u=u1", StudentQRPayload::Hit{"c1", "u1"}},
        {"kivora.ostrel://s?c=c1&c=c2&x=1&u=u+1", StudentQRPayload::Hit{"c1", "u+1"}},
        {"kivora.ostrel://s?C=c1&U=u1", std::nullopt},
        {"kivora.ostrel://s?c=&u=u1", std::nullopt},
        {"kivora.ostrel://s?c&u=u1", std::nullopt},
        {"kivora.ostrel://s?c=c1", std::nullopt},
        {"kivora.ostrel://x?c=c1&u=u1", std::nullopt},
        {"kivora.ostrel://x/S?c=c1&u=u1", std::nullopt},
        {"https://s?c=c1&u=u1", std::nullopt},
        {"张三 07", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StudentQRPayload::decode(QString::fromUtf8(c.text)), c.hit) << c.text;
    }
}

class StudentQRTest : public HomeworkFixture {};

TEST_F(StudentQRTest, ResolvingChecksTheCurrentClassAndTheGivenStudents)
{
    // The id u2 appears twice; the lookup takes the first match, 张三.
    const QList<StudentListItem> students = {listed("u1", "第一个"), listed("u2", "张三"), listed("u2", "重复")};
    const auto resolve = [&](const QString& classId, const QString& student) {
        return StudentQRLookup::resolve(StudentQRPayload::encode(classId, student), students);
    };
    const Result found = resolve(classId, "u2");
    EXPECT_EQ(found.kind, Result::Kind::Student);
    EXPECT_EQ(found.student.name, "张三");
    EXPECT_EQ(resolve(classId, "u9").kind, Result::Kind::NotInClass);
    // Class ids are compared with case. The student u1 is in the list, yet the class is judged
    // first.
    EXPECT_EQ(resolve(classId.toUpper(), "u1").kind, Result::Kind::OtherClass);
    EXPECT_EQ(resolve("another", "u1").kind, Result::Kind::OtherClass);
    EXPECT_EQ(StudentQRLookup::resolve("hello", students).kind, Result::Kind::Invalid);
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    // With no current class, a code of any class counts as foreign.
    EXPECT_EQ(resolve(classId, "u1").kind, Result::Kind::OtherClass);
}

TEST_F(StudentQRTest, CodesAreSharpSquaresThatReadersReadBack)
{
    const QString payload = StudentQRPayload::encode(classId, RecordSync::newLocalId());
    const QImage code = StudentQRImage::make(payload, 360);
    ASSERT_FALSE(code.isNull());
    // One pixel is too small for a code, so the image comes back with one pixel per module. Its
    // width is therefore the module count, white border included.
    const QImage unscaled = StudentQRImage::make(payload, 1);
    const int modules = unscaled.width();
    EXPECT_EQ(unscaled.height(), modules);
    EXPECT_EQ(code.width(), code.height());
    // Modules take whole pixels, so the code may be smaller than asked for: with 41 modules, 360 /
    // 41 gives 8 pixels each and a width of 328.
    EXPECT_EQ(code.width(), (360 / modules) * modules);
    EXPECT_EQ(code, StudentQRImage::make(payload, 360));
    const QImage rgb = code.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = rgb.pixel(x, y);
            // A grey pixel would mean that the code was scaled with smoothing.
            ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)) << x << "," << y;
        }
    }
    // Four white modules around the code.
    EXPECT_EQ(rgb.pixel(4 * (360 / modules) - 1, 4 * (360 / modules) - 1), qRgb(255, 255, 255));
    // First pixel inside the border, the dark corner of the finder pattern. At 8 pixels per
    // module, pixel 31 is the last white one and 32 the first black one.
    EXPECT_EQ(rgb.pixel(4 * (360 / modules), 4 * (360 / modules)), qRgb(0, 0, 0));

    const QString file = AppPaths::temporaryDirectory() + "/code.png";
    ASSERT_TRUE(StudentQRImage::make(payload, 160).save(file));
    EXPECT_EQ(zbarTexts({file}), QStringList{payload});
    EXPECT_EQ(StudentQRImage::payloads(QImage(file)), QStringList{payload});

    QImage two(900, 500, QImage::Format_RGB32);
    two.fill(Qt::white);
    QPainter painter(&two);
    painter.drawImage(QPointF(40, 60), StudentQRImage::make("甲", 360));
    painter.drawImage(QPointF(480, 60), StudentQRImage::make("乙", 360));
    painter.end();
    QStringList texts = StudentQRImage::payloads(two);
    // The reader promises no order, so both lists are sorted before they are compared.
    texts.sort();
    QStringList expected = {"乙", "甲"};
    expected.sort();
    EXPECT_EQ(texts, expected);
    QImage blank(400, 400, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(StudentQRImage::payloads(blank).isEmpty());
    // A null image gives an empty list, just like a blank one.
    EXPECT_TRUE(StudentQRImage::payloads(QImage()).isEmpty());
}
