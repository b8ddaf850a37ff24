/*
 * Lays records out as page blocks and writes them as a PDF or JPEG files. makeSegments frames the
 * blocks that itemSegments builds for each record, and rendered feeds them to the page renderer in
 * the look set by pageStyle. exportPDF and exportImages differ only in the write call they pass to
 * rendered. Pictures are test-decoded before they join the blocks, so an unreadable one is left
 * out instead of ending the export.
 */
#include "worklog/WorkLogExport.h"

#include "platform/Clock.h"
#include "platform/ExportPageBlock.h"
#include "platform/ExportPageRenderer.h"
#include "platform/ExportPageStyle.h"
#include "platform/ExportRenderError.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StudentDateFormat.h"
#include "worklog/WorkLogExportError.h"
#include "worklog/WorkLogKindStore.h"
#include "worklog/WorkLogMediaStore.h"
#include "worklog/WorkLogRecord.h"

#include <QImageReader>

namespace {

using Kind = ExportPageBlock::Kind;

// Box heights passed along with picture blocks, 900 for a photo and 120 for a signature.
constexpr qreal kPhotoBoxHeight = 900;
constexpr qreal kSignatureBoxHeight = 120;
// Decoding a picture at an eighth of its size proves it readable at little cost.
constexpr int kCheckScale = 8;

// The upright size of a picture that decodes, in points (one per pixel).
std::optional<QSizeF> readablePictureSize(const QString& relativePath)
{
    const std::optional<QString> path = WorkLogMediaStore::absolutePath(relativePath);
    if (!path) {
        return std::nullopt;
    }
    QImageReader reader(*path);
    // Makes read() return the picture upright. size() still reports the stored width and height,
    // so the turn has to be worked out separately below.
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty()) {
        return std::nullopt;
    }
    // The 90-degree flag is also part of the 270-degree and the mirrored quarter-turn values, so
    // this one test finds every orientation that swaps the sides. A photo stored as 4000 × 3000
    // with such a turn is returned as 3000 × 4000.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    // A 4000 × 3000 picture is decoded at 500 × 375. Without max, a side under 8 pixels would
    // become 0, as 5 / 8 does in whole numbers. The scaled size serves the test only; the full
    // size is returned.
    reader.setScaledSize(QSize(std::max(1, stored.width() / kCheckScale), std::max(1, stored.height() / kCheckScale)));
    if (reader.read().isNull()) {
        return std::nullopt;
    }
    return turned ? QSizeF(stored.height(), stored.width()) : QSizeF(stored);
}

void appendPicture(QList<ExportPageBlock>& blocks, const QString& relativePath, qreal boxHeight,
                   const QString& caption, const QString& label = QString())
{
    // Checked before the label is added, so a picture that cannot be read does not leave its label
    // alone on the page.
    const std::optional<QSizeF> size = readablePictureSize(relativePath);
    if (!size) {
        return;
    }
    if (!label.isEmpty()) {
        blocks.append({Kind::Meta, label});
    }
    blocks.append(ExportPageBlock::picture(*WorkLogMediaStore::absolutePath(relativePath), *size, boxHeight, caption));
}

// Joins the facts the record has, for example "操场  ·  20 分钟" for a place and a duration. With no
// facts the result is empty, and itemSegments then adds no line.
QString factsLine(const WorkLogRecord& record, const QHash<QString, QString>& names)
{
    QStringList parts;
    if (const auto linked = LinkedStudentIds::names(record.studentLocalId, names)) {
        parts.append(*linked);
    }
    if (record.place && !record.place->isEmpty()) {
        parts.append(*record.place);
    }
    if (record.durationMinutes && *record.durationMinutes > 0) {
        parts.append(QStringLiteral("%1 分钟").arg(*record.durationMinutes));
    }
    if (const auto media = record.mediaSummary()) {
        parts.append(*media);
    }
    return parts.join(QStringLiteral("  ·  "));
}

// The renderer with the document; its failures become the export's own.
template <typename Write>
auto rendered(const QList<WorkLogRecord>& records, const WorkLogExportOptions& options,
              const WorkLogExportRoster& roster, Write write)
{
    // exportPDF and exportImages can be called without exportFiles, so the empty list is refused
    // here as well.
    if (records.isEmpty()) {
        throw WorkLogExportError(WorkLogExportError::Case::Empty);
    }
    // Covers both laying out the pages and writing them. Only ExportRenderError is translated;
    // exceptions of unrelated types, such as file errors, reach the caller unchanged.
    try {
        const ExportPageRenderer pages(WorkLogExport::pageStyle(), WorkLogExport::makeSegments(records, options, roster));
        // The return type follows the lambda: QString from the PDF writer, QStringList from the
        // JPEG writer.
        return write(pages);
    } catch (const ExportRenderError&) {
        throw WorkLogExportError(WorkLogExportError::Case::RenderFailed);
    }
}

} // namespace

namespace WorkLogExport {

// Starts from the standard style and changes only the headings and the JPEG quality, so everything
// else follows the standard.
ExportPageStyle pageStyle()
{
    ExportPageStyle style = ExportPageStyle::standard(QColor(0x0D, 0x94, 0x88));
    style.heading = {16, QFont::DemiBold, QColor(0x0F, 0x76, 0x6E), 8};
    style.headingSpacerHeight = 8;
    style.jpegQuality = 95;
    return style;
}

// The order of the blocks is the order on the page: heading, summary, facts, body, photos,
// attachment names, then signatures.
QList<ExportPageBlock> itemSegments(const WorkLogRecord& record, const WorkLogExportOptions& options,
                                    const QHash<QString, QString>& names)
{
    QList<ExportPageBlock> blocks{
        {Kind::Heading, record.occurDate + QStringLiteral("  ") + WorkLogKindStore::title(record.kindRaw)},
        {Kind::Line, record.summaryLine()}};
    if (const QString facts = factsLine(record, names); !facts.isEmpty()) {
        blocks.append({Kind::Meta, facts});
    }
    if (!record.body.isEmpty() && record.body != record.title) {
        blocks.append({Kind::Line, record.body});
    }
    if (options.includePhotos) {
        for (const WorkLogAttachment& attachment : record.attachments) {
            if (attachment.kind == WorkLogMediaKind::Photo) {
                // The file name becomes the photo's caption.
                appendPicture(blocks, attachment.path, kPhotoBoxHeight, attachment.fileName);
            }
        }
    }
    // Looping over kinds outside and attachments inside groups the names: attachments stored as
    // file, video, file are listed as the video, then the two files in their stored order.
    const std::tuple<bool, WorkLogMediaKind, const char*> listed[] = {
        {options.includeVideos, WorkLogMediaKind::Video, "视频："},
        {options.includeAudios, WorkLogMediaKind::Audio, "语音："},
        {options.includeFiles, WorkLogMediaKind::File, "文件："}};
    for (const auto& [included, kind, label] : listed) {
        for (const WorkLogAttachment& attachment : record.attachments) {
            if (included && attachment.kind == kind) {
                blocks.append({Kind::Meta, QString::fromUtf8(label) + attachment.fileName});
            }
        }
    }
    if (options.includeSharedSignature && record.signaturePath) {
        appendPicture(blocks, *record.signaturePath, kSignatureBoxHeight, QString(), QStringLiteral("整条签字"));
    }
    if (options.includeStudentSignatures) {
        // Goes by the linked ids, not by the signature map, so the order follows studentLocalId
        // and a signature under an unlinked id is not drawn. A student missing from the roster is
        // labelled with the id.
        for (const QString& id : LinkedStudentIds::parse(record.studentLocalId)) {
            if (record.studentSignatures.contains(id)) {
                appendPicture(blocks, record.studentSignatures.value(id), kSignatureBoxHeight, QString(),
                              names.value(id, id) + QStringLiteral(" 签字"));
            }
        }
    }
    return blocks;
}

QList<ExportPageBlock> makeSegments(const QList<WorkLogRecord>& records, const WorkLogExportOptions& options,
                                    const WorkLogExportRoster& roster)
{
    QList<ExportPageBlock> blocks{
        {Kind::Title, QStringLiteral("工作留痕")},
        {Kind::Meta, QStringLiteral("%1  ·  共 %2 条  ·  %3 导出")
                         .arg(roster.className)
                         .arg(records.size())
                         .arg(StudentDateFormat::day(Clock::today()))}};
    for (const WorkLogRecord& record : records) {
        blocks.append(itemSegments(record, options, roster.names));
    }
    // Depends on the options alone, not on the records. It is added once, after the last record.
    if (options.includeVideos || options.includeAudios || options.includeFiles) {
        blocks.append({Kind::Meta, QStringLiteral("完整视频、语音、文件附件请用压缩包导出。")});
    }
    return blocks;
}

QString exportPDF(const QList<WorkLogRecord>& records, const WorkLogExportOptions& options,
                  const WorkLogExportRoster& roster)
{
    return rendered(records, options, roster,
                    [](const ExportPageRenderer& pages) { return pages.writePdfFile(baseName()); });
}

// Builds its pages the same way as exportPDF, so with the same input both formats hold the same
// blocks and report rendering failures alike.
QStringList exportImages(const QList<WorkLogRecord>& records, const WorkLogExportOptions& options,
                         const WorkLogExportRoster& roster)
{
    return rendered(records, options, roster,
                    [](const ExportPageRenderer& pages) { return pages.writeJpegFiles(baseName()); });
}

} // namespace WorkLogExport
