/*
 * Streams the records into one zip, each with a text summary and the chosen attachments and
 * signatures. exportZip owns the writer and the register of used paths, and both are shared by all
 * records so that entry names stay distinct across the archive. For each record it makes a
 * RecordEntries bound to the record's folder, which addItemToZip fills.
 */
#include "worklog/WorkLogExport.h"

#include "platform/ExportFile.h"
#include "spreadsheet/ZipStreamWriter.h"
#include "worklog/WorkLogKindStore.h"
#include "worklog/WorkLogMediaStore.h"
#include "worklog/WorkLogRecord.h"
#include "worklog/WorkLogZipPaths.h"

#include <QIODevice>

namespace {

// One record's entries under `folder` ("" or "<name>/").
class RecordEntries {
public:
    RecordEntries(ZipStreamWriter& zip, WorkLogZipPaths& paths, QString folder)
        : zip_(zip)
        , paths_(paths)
        , folder_(std::move(folder))
    {
    }

    void addText(const QString& name, const QString& text)
    {
        const QString path = paths_.freePath(folder_, name);
        zip_.add(path, text.toUtf8());
        // Registered so that a later entry with the same name is given another path.
        paths_.take(path);
    }

    // A file that is missing, outside the media folder or unreadable is left out.
    void addFile(const QString& subfolder, const QString& name, const QString& relativePath)
    {
        const std::optional<QString> file = WorkLogMediaStore::absolutePath(relativePath);
        if (!file) {
            return;
        }
        const QString path = paths_.freePath(folder_ + subfolder, name);
        // The path is taken only once the entry is in the archive, so a file that was turned away
        // leaves its name free for the next one.
        if (zip_.addFile(path, *file)) {
            paths_.take(path);
        }
    }

private:
    // Both references belong to exportZip, so this object must not outlive the pass that made it.
    ZipStreamWriter& zip_;
    WorkLogZipPaths& paths_;
    QString folder_;
};

void addItemToZip(RecordEntries& entries, const WorkLogRecord& record, const WorkLogExportOptions& options,
                  const QHash<QString, QString>& names)
{
    // Written whatever the options say, so even a record with nothing attached has an entry in the
    // archive.
    entries.addText(QStringLiteral("摘要.txt"), WorkLogExport::itemTextSummary(record, names));
    const std::pair<WorkLogMediaKind, const char*> folders[] = {
        {WorkLogMediaKind::Photo, "照片/"}, {WorkLogMediaKind::Video, "视频/"},
        {WorkLogMediaKind::Audio, "语音/"}, {WorkLogMediaKind::File, "文件/"}};
    // Matched to folders by position: included[2] decides for folders[2], the audio. Both arrays
    // and the loop's limit of 4 must change together.
    const bool included[] = {options.includePhotos, options.includeVideos, options.includeAudios,
                             options.includeFiles};
    for (int i = 0; i < 4; ++i) {
        if (!included[i]) {
            continue;
        }
        for (const WorkLogAttachment& attachment : record.attachments) {
            if (attachment.kind == folders[i].first) {
                entries.addFile(QString::fromUtf8(folders[i].second), attachment.fileName, attachment.path);
            }
        }
    }
    const QString signatures = QStringLiteral("签字/");
    if (options.includeSharedSignature && record.signaturePath) {
        entries.addFile(signatures, QStringLiteral("整条.png"), *record.signaturePath);
    }
    if (options.includeStudentSignatures) {
        // Goes through the signature map itself, so a signature is offered to the archive even
        // when its student is not linked to the record. Without a roster name the id names the
        // file.
        for (auto it = record.studentSignatures.begin(); it != record.studentSignatures.end(); ++it) {
            const QString name = names.value(it.key(), it.key());
            entries.addFile(signatures, WorkLogZipPaths::safeComponent(name, it.key()) + QStringLiteral(".png"),
                            it.value());
        }
    }
}

} // namespace

namespace WorkLogExport {

QString exportZip(const QList<WorkLogRecord>& records, const WorkLogExportOptions& options,
                  const WorkLogExportRoster& roster, const Progress& progress)
{
    // The lambda fills the device that ExportFile::write supplies; an exception thrown inside it
    // leaves through that call.
    return ExportFile::write(ExportFile::fitName(baseName(), QStringLiteral(".zip")), [&](QIODevice& device) {
        ZipStreamWriter zip(device);
        WorkLogZipPaths paths;
        for (qsizetype i = 0; i < records.size(); ++i) {
            const WorkLogRecord& record = records[i];
            // A single record goes to the root, so its summary is plain "摘要.txt". With several,
            // each gets a folder named from its date, kind and summary line, and takeFolder
            // registers that name before the next record asks for one.
            const QString folder =
                records.size() == 1
                    ? QString()
                    : paths.takeFolder(record.occurDate + QLatin1Char('_') + WorkLogKindStore::title(record.kindRaw)
                                       + QLatin1Char('_') + record.summaryLine());
            RecordEntries entries(zip, paths, folder);
            addItemToZip(entries, record, options, roster.names);
            if (progress) {
                // Counts finished records, not bytes: four records report 0.25, 0.5, 0.75 and 1.
                // The 1 comes before the archive is closed.
                progress(double(i + 1) / double(records.size()));
            }
        }
        // Must follow the last entry, because the zip format keeps its central directory after the
        // entries and readers need it to open the archive.
        zip.finish();
    });
}

} // namespace WorkLogExport
