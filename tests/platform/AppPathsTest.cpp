/*
 * Checks that the application's folders lie under the test's home, closed to other users, and
 * which names may serve as a single path component.
 */
#include "KivoraTest.h"
#include "platform/AppPaths.h"

#include <QFileInfo>

class AppPathsTest : public KivoraTest {};

TEST_F(AppPathsTest, KivoraHomeRelocatesEveryFolderOwnerOnly)
{
    const QString documents = AppPaths::documentsDirectory();
    const QString temporary = AppPaths::temporaryDirectory();
    EXPECT_EQ(documents, homePath() + "/Documents");
    EXPECT_TRUE(temporary.startsWith(homePath()));
    EXPECT_TRUE(AppPaths::preferencesDirectory().startsWith(homePath()));
    for (const QString& dir : {documents, temporary}) {
        const QFileInfo info(dir);
        EXPECT_TRUE(info.isDir());
        // The masked bits must all be clear, so one of them is enough to fail.
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    }
}

TEST(AppPathsSafeComponent, AcceptsOnlyOnePlainName)
{
    struct Case {
        const char* name;
        // Only the exact names "." and ".." are special, so "..a" passes; a backslash is refused
        // like a slash.
        bool safe;
    } cases[] = {{"abc-123", true}, {"", false}, {".", false}, {"..", false}, {"a/b", false},
                 {"a\\b", false},   {"..a", true}, {"/", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(AppPaths::isSafePathComponent(QString::fromUtf8(c.name)), c.safe) << c.name;
    }
    // Kept out of the table because a C string ends at its first NUL and would arrive empty.
    EXPECT_FALSE(AppPaths::isSafePathComponent(QString(QChar(u'\0'))));
}
