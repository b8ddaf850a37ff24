#include "platform/DesktopApplications.h"

#include "EnvironmentScope.h"
#include "KivoraTest.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

class DesktopApplicationsTest : public KivoraTest {
protected:
    // Writes `text` to `relative` under the test's home, folders included.
    QString write(const QString& relative, const QByteArray& text) const
    {
        const QString path = homePath() + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    QString folder(const QString& relative) const { return homePath() + "/" + relative; }

    // The desktop of the test's own folders, with the system's MIME types beside them.
    std::unique_ptr<EnvironmentScope> ownDesktop() const
    {
        QDir().mkpath(folder("system"));
        EXPECT_TRUE(QFile::link("/usr/share/mime", folder("system/mime")));
        return std::unique_ptr<EnvironmentScope>(
            new EnvironmentScope{{"XDG_DATA_HOME", folder("share").toUtf8()},
                                 {"XDG_DATA_DIRS", folder("system").toUtf8()},
                                 {"XDG_CONFIG_HOME", folder("config").toUtf8()},
                                 {"XDG_CONFIG_DIRS", folder("config-system").toUtf8()}});
    }
};

TEST_F(DesktopApplicationsTest, ProgramsOpenTheTypesTheirEntriesOrTheAssociationsName)
{
    const QStringList csv{"text/csv", "text/plain"};
    const QStringList pdf{"application/pdf"};
    const QStringList zip{"application/zip"};
    // Given desktop entries in the user's and the system's folders
    write("share/applications/editor.desktop",
          "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor %f\nMimeType=text/plain;text/x-c;\n");
    write("system/applications/kde/viewer.desktop",
          "[Desktop Entry]\nType=Application\nExec=viewer %f\nMimeType=image/png;\n");
    write("system/applications/gone.desktop",
          "[Desktop Entry]\nType=Application\nHidden=true\nExec=gone %f\nMimeType=application/pdf;\n");
    write("system/applications/link.desktop",
          "[Desktop Entry]\nType=Link\nURL=x\nMimeType=application/pdf;\n");
    write("system/applications/action.desktop",
          "[Desktop Entry]\nType=Application\nExec=a\n\n[Desktop Action zip]\nMimeType=application/zip;\n");
    const QStringList applications{folder("share/applications"), folder("system/applications")};
    const QStringList none{folder("config")};

    // Then a type an entry names, or a type it is a kind of, opens
    EXPECT_TRUE(DesktopApplications::opensAnyOf(csv, applications, none)) << "a CSV file is text";
    EXPECT_TRUE(DesktopApplications::opensAnyOf({"image/png"}, applications, none))
        << "entries in subfolders";
    // And hidden entries, links and an action's keys do not
    EXPECT_FALSE(DesktopApplications::opensAnyOf(pdf, applications, none));
    EXPECT_FALSE(DesktopApplications::opensAnyOf(zip, applications, none));
    EXPECT_FALSE(DesktopApplications::opensAnyOf(csv, {}, none)) << "no folders, no programs";

    // When the teacher's own choice names a program for PDF files, and the system adds one for zip files
    write("config/mimeapps.list", "[Default Applications]\napplication/pdf=reader.desktop;\n"
                                  "[Removed Associations]\napplication/zip=unzipper.desktop;\n");
    write("system/applications/mimeapps.list", "[Added Associations]\napplication/zip=archiver.desktop;\n");
    // Then both open, and a removed association alone opens nothing
    EXPECT_TRUE(DesktopApplications::opensAnyOf(pdf, applications, none));
    EXPECT_TRUE(DesktopApplications::opensAnyOf(zip, applications, none));
    EXPECT_FALSE(DesktopApplications::opensAnyOf(zip, {folder("share/applications")}, none));
}

TEST_F(DesktopApplicationsTest, AFileIsOpenedByAProgramForItsTypeFromTheDesktopsFolders)
{
    const auto desktop = ownDesktop();
    const QString notes = write("files/名单.csv", "学号,姓名\n1,安安\n");
    const QString archive = write("files/data.kvx", QByteArray("\x00\x01\x02\xff\xfe", 5).repeated(20));
    EXPECT_FALSE(DesktopApplications::canOpen(notes));

    write("share/applications/editor.desktop",
          "[Desktop Entry]\nType=Application\nExec=e %f\nMimeType=text/plain;\n");
    EXPECT_TRUE(DesktopApplications::canOpen(notes));
    EXPECT_FALSE(DesktopApplications::canOpen(archive));
    write("config/mimeapps.list", "[Default Applications]\napplication/octet-stream=hex.desktop\n");
    EXPECT_TRUE(DesktopApplications::canOpen(archive));
}

// A program for bare data (a hex viewer, an earlier "open with…") opens files
// of no known type; it is no program for a PDF or an Office file, which
// would otherwise be handed to it instead of "没有可以打开这个文件的程序。".
TEST_F(DesktopApplicationsTest, AProgramForBareDataOpensNoFileOfAKnownType)
{
    const auto desktop = ownDesktop();
    const QByteArray zipStart("PK\x03\x04", 4);
    const std::pair<const char*, QByteArray> files[] = {
        {"files/评语.pdf", "%PDF-1.4\n"},
        {"files/评语.docx", zipStart},
        {"files/成绩.xlsx", zipStart},
        {"files/备份.zip", zipStart},
    };
    const std::pair<const char*, std::function<void()>> bareDataPrograms[] = {
        {"the teacher's choice",
         [&] {
             write("config/mimeapps.list", "[Default Applications]\napplication/octet-stream=hex.desktop\n");
         }},
        {"an earlier \"open with…\"",
         [&] {
             write("config/mimeapps.list", "[Added Associations]\napplication/octet-stream=hex.desktop;\n");
         }},
        {"a program's entry",
         [&] {
             write("share/applications/hex.desktop",
                   "[Desktop Entry]\nType=Application\nExec=hex %f\nMimeType=application/octet-stream;\n");
         }},
    };
    const QString unknown = write("files/data.kvx", QByteArray("\x00\x01\x02\xff\xfe", 5).repeated(20));
    for (const auto& [how, install] : bareDataPrograms) {
        QDir(folder("config")).removeRecursively();
        QDir(folder("share")).removeRecursively();
        install();
        EXPECT_TRUE(DesktopApplications::canOpen(unknown)) << how;
        for (const auto& [name, bytes] : files) {
            SCOPED_TRACE(std::string(how) + ": " + name);
            EXPECT_FALSE(DesktopApplications::canOpen(write(name, bytes)));
        }
    }
}
