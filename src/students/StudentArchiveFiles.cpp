/*
 * Writes a student's archive as a PDF, as JPEG pages or as an Excel workbook. Each export first
 * builds the document from the chosen sections, so an exception there ends it before anything is
 * written. The page formats share renderPages, while the workbook flattens the same blocks into
 * rows.
 */
#include "students/StudentArchiveExport.h"

#include "platform/ExportFile.h"
#include "platform/ExportPageRenderer.h"
#include "platform/ExportRenderError.h"
#include "spreadsheet/ExcelIO.h"
#include "students/StudentArchiveExportError.h"

#include <QColor>

namespace StudentArchiveExport {

namespace {

const QColor kAccent(0x5E, 0x4C, 0xF2);
const QString kColon = QStringLiteral("：");

// Runs a page export; the renderer's failure is the archive's.
template <typename Write> auto renderPages(const Document& document, Write write)
{
    // Layout and writing both sit inside the try, so an ExportRenderError from either becomes
    // RenderFailed; other exceptions pass through unchanged. The callback's result is returned as
    // it is, one path or a list.
    try {
        const ExportPageRenderer pages(ExportPageStyle::standard(kAccent), document.blocks);
        return write(pages);
    } catch (const ExportRenderError&) {
        throw StudentArchiveExportError(StudentArchiveExportError::Case::RenderFailed);
    }
}

} // namespace

QString pdf(const QString& localId, const Sections& sections)
{
    const Document built = document(localId, sections);
    return renderPages(built, [&](const ExportPageRenderer& pages) { return pages.writePdfFile(built.fileBaseName); });
}

QStringList images(const QString& localId, const Sections& sections)
{
    const Document built = document(localId, sections);
    return renderPages(built,
                       [&](const ExportPageRenderer& pages) { return pages.writeJpegFiles(built.fileBaseName); });
}

QList<QStringList> excelRows(const Document& document)
{
    QList<QStringList> rows;
    for (const Block& block : document.blocks) {
        switch (block.kind) {
        case Block::Kind::Title:
        case Block::Kind::Heading:
            if (!rows.isEmpty()) {
                rows << QStringList();
            }
            rows << QStringList{block.text};
            break;
        case Block::Kind::Meta:
        case Block::Kind::Picture: // a workbook carries the caption only
            rows << QStringList{block.text};
            break;
        case Block::Kind::Line: {
            // The first full-width colon splits label from value, and later ones stay in the
            // value: "备注：早退：已告知" gives "备注" and "早退：已告知". An ASCII colon, as in 08:30, does not
            // split.
            const qsizetype colon = block.text.indexOf(kColon);
            rows << (colon < 0 ? QStringList{block.text}
                               : QStringList{block.text.left(colon), block.text.mid(colon + kColon.size())});
            break;
        }
        }
    }
    return rows;
}

QString excel(const QString& localId, const Sections& sections)
{
    const Document built = document(localId, sections);
    // The whole workbook is built in memory first, so a failure up to here leaves no file behind.
    const QByteArray bytes = ExcelIO::writeXLSX(QStringLiteral("学生档案"), excelRows(built));
    return ExportFile::write(ExportFile::fitName(built.fileBaseName, QStringLiteral(".xlsx")), bytes);
}

} // namespace StudentArchiveExport
