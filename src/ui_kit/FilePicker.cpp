/*
 * Opens the file dialog for one kind of file and turns the chosen paths into handles to private
 * copies. pickOne() and pickSeveral() both go through openPicker(), which connects the dialog's
 * signals and returns at once. On acceptance the folder is remembered, copyPicks() runs in the
 * background, and its result reaches the caller's callback, or an alert shows the error. A
 * QPointer to the presenter is checked before a choice or a cancel is acted on.
 */
#include "ui_kit/FilePicker.h"

#include "platform/AppPaths.h"
#include "platform/PrivateFileCopy.h"
#include "spreadsheet/SpreadsheetImportTypes.h"
#include "storage/CaseTable.h"
#include "ui_kit/BackgroundTask.h"
#include "ui_kit/FileDialogSetup.h"
#include "ui_kit/SimpleAlert.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPointer>
#include <QUuid>

namespace {

// Derived from the importer's content types, so the dialog follows that list. Each type gives its
// preferred suffix only; unknown types give none, and a suffix shared by two types is listed once.
QStringList spreadsheetSuffixes()
{
    const QMimeDatabase db;
    QStringList result;
    for (const QString& name : SpreadsheetImportTypes::contentTypes()) {
        const QString suffix = db.mimeTypeForName(name).preferredSuffix().toLower();
        if (!suffix.isEmpty() && !result.contains(suffix)) {
            result.append(suffix);
        }
    }
    return result;
}

QStringList imageSuffixes()
{
    QStringList result = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                          QStringLiteral("bmp")};
    // WebP support comes from an image plugin that may not be installed.
    if (QImageReader::supportedImageFormats().contains("webp")) {
        result.append(QStringLiteral("webp"));
    }
    // A phone's HEIC photos are offered even where they cannot be read: the
    // teacher is then told why, instead of finding her photos missing.
    result << QStringLiteral("heic") << QStringLiteral("heif");
    return result;
}

// nameFilter() looks up its title here, so a new Kind needs a row as well as a case in suffixes().
constexpr std::pair<FilePicker::Kind, const char*> kindTitles[] = {
    {FilePicker::Kind::Spreadsheets, "表格文件"},
    {FilePicker::Kind::Images, "图片"},
    {FilePicker::Kind::Videos, "视频"},
    {FilePicker::Kind::AnyFile, "所有文件"},
};

// The random name keeps apart picks that share a file name. The suffix is kept in lower case, so
// "IMG_0001.JPG" becomes "picked-", a UUID and ".jpg"; a file without a suffix gets no dot.
QString privateCopyPath(const QString& source)
{
    const QString suffix = QFileInfo(source).suffix().toLower();
    QString name = QStringLiteral("picked-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!suffix.isEmpty()) {
        name += QLatin1Char('.') + suffix;
    }
    return AppPaths::temporaryDirectory() + QLatin1Char('/') + name;
}

// Runs on the thread pool. A failure part-way removes the copies made so far.
QList<FilePicker::Handle> copyPicks(const QStringList& sources)
{
    QList<FilePicker::Handle> copies;
    for (const QString& source : sources) {
        const QString target = privateCopyPath(source);
        // Made before the copy starts, so if copy() leaves by an exception this handle is released
        // too, along with those in the list. It also carries the original file name, which the
        // random target name has lost.
        auto handle = std::make_shared<PickedFile>(target, QFileInfo(source).fileName());
        PrivateFileCopy::copy(source, target);
        copies.append(std::move(handle));
    }
    return copies;
}

// The returned dialog deletes itself on closing, so a caller must not keep the bare pointer beyond
// that.
QFileDialog* openPicker(QWidget* presenter, FilePicker::Kind kind, bool several,
                        std::function<void(QList<FilePicker::Handle>)> onPicked,
                        std::function<void()> onCancel)
{
    QFileDialog* dialog = FileDialogSetup::make(presenter, QStringLiteral("filePicker"),
                                                QStringLiteral("选择文件"), QStringLiteral("选择"));
    dialog->setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setNameFilter(FilePicker::nameFilter(kind));
    dialog->setDirectory(FileDialogSetup::startFolder());
    // Becomes null when the presenter is destroyed. A null presenter looks the same, so it gets
    // neither callback.
    QPointer<QWidget> guard(presenter);
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [guard, onPicked](const QStringList& sources) {
                         if (!guard || sources.isEmpty()) {
                             return;
                         }
                         // Remembered before copying, so the next dialog starts here even if the
                         // copy fails. The first path stands for all of them.
                         FileDialogSetup::rememberFolder(QFileInfo(sources.first()).absolutePath());
                         // The paths are captured by value, because the work outlives this slot
                         // and the dialog.
                         BackgroundTask::run(
                             guard, QStringLiteral("正在读取文件…"), [sources] { return copyPicks(sources); },
                             [onPicked](QList<FilePicker::Handle> copies) {
                                 if (onPicked) {
                                     onPicked(std::move(copies));
                                 }
                             },
                             [guard](const QString& message) {
                                 SimpleAlert::present(guard, QStringLiteral("无法读取文件"), message);
                             });
                     });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [guard, onCancel = std::move(onCancel)] {
        if (guard && onCancel) {
            onCancel();
        }
    });
    // Returns without waiting for an answer, so the connections above must already be in place.
    dialog->open();
    return dialog;
}

} // namespace

namespace FilePicker {

QStringList suffixes(Kind kind)
{
    switch (kind) {
    case Kind::Spreadsheets:
        return spreadsheetSuffixes();
    case Kind::Images:
        return imageSuffixes();
    case Kind::Videos:
        return {QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                QStringLiteral("avi"), QStringLiteral("mkv"), QStringLiteral("webm")};
    // An empty list means no restriction; nameFilter() turns it into "*".
    case Kind::AnyFile:
        break;
    }
    return {};
}

QString nameFilter(Kind kind)
{
    QStringList patterns;
    // For Images this yields "图片 (*.jpg *.JPG *.jpeg *.JPEG …)", and for AnyFile "所有文件 (*)".
    for (const QString& suffix : suffixes(kind)) {
        // The dialog matches names case-sensitively; cameras write "IMG_0001.JPG".
        patterns << QStringLiteral("*.") + suffix << QStringLiteral("*.") + suffix.toUpper();
    }
    if (patterns.isEmpty()) {
        patterns << QStringLiteral("*");
    }
    return caseText(kindTitles, kind) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QFileDialog* pickOne(QWidget* presenter, Kind kind, std::function<void(Handle file)> onPicked,
                     std::function<void()> onCancel)
{
    // Wraps the caller's callback so that it gets the single handle instead of a list.
    return openPicker(
        presenter, kind, false,
        [onPicked = std::move(onPicked)](QList<Handle> files) {
            if (onPicked && !files.isEmpty()) {
                onPicked(files.first());
            }
        },
        std::move(onCancel));
}

QFileDialog* pickSeveral(QWidget* presenter, Kind kind, std::function<void(QList<Handle> files)> onPicked,
                         std::function<void()> onCancel)
{
    return openPicker(presenter, kind, true, std::move(onPicked), std::move(onCancel));
}

} // namespace FilePicker
