/*
 * Builds a PDF page by page in a memory buffer and hands the finished bytes to ExportFile. The
 * recorder gathers characters over all pages while the painter draws the real ones; finish() then
 * combines the two by correcting the text layer. finish() has to be the last call, because it ends
 * the painter and takes the buffer's contents.
 */
#include "platform/PdfPageWriter.h"

#include "platform/ExportFile.h"
#include "platform/ExportFileError.h"
#include "platform/PdfTextRecorder.h"
#include "platform/PdfUnicodeMaps.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

struct PdfPageWriter::State {
    QString fileName;
    // The document is finished in memory, so that its character maps can be
    // mended before anything is written.
    QBuffer buffer;
    // Stands between the buffer and the painter because members are destroyed in reverse: the
    // painter goes before its device, and the writer before the buffer it writes to.
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    PdfTextRecorder recorder;
    int pages = 0;
};

PdfPageWriter::PdfPageWriter(const QString& fileName)
    : state_(std::make_unique<State>())
{
    ExportFile::pathFor(fileName);
    state_->fileName = fileName;
    state_->buffer.open(QIODevice::WriteOnly);
    state_->writer = std::make_unique<QPdfWriter>(&state_->buffer);
    state_->writer->setResolution(72);
    state_->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    state_->writer->setCreator(QStringLiteral("Kivora"));
}

PdfPageWriter::~PdfPageWriter()
{
    if (state_->painter.isActive()) {
        state_->painter.end();
    }
}

void PdfPageWriter::addPage(const QSizeF& sizeInPoints, const std::function<void(QPainter&)>& draw)
{
    {
        QPainter recording(&state_->recorder);
        draw(recording);
    }
    const QPageSize pageSize(sizeInPoints, QPageSize::Point, QString(), QPageSize::ExactMatch);
    state_->writer->setPageSize(pageSize);
    state_->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    // begin() opens the first page itself, so the page size has to be set before it; later sizes
    // take effect with newPage().
    if (state_->pages == 0) {
        if (!state_->painter.begin(state_->writer.get())) {
            throw ExportFileError(ExportFileError::Case::WriteFailed, QStringLiteral("PDF painter failed to start"));
        }
    } else {
        state_->writer->newPage();
    }
    ++state_->pages;
    state_->painter.resetTransform();
    // Keeps a pen, font or clip set by one page's drawing from carrying over to the next.
    state_->painter.save();
    draw(state_->painter);
    state_->painter.restore();
}

int PdfPageWriter::pageCount() const
{
    return state_->pages;
}

QString PdfPageWriter::finish()
{
    if (state_->pages == 0) {
        throw ExportFileError(ExportFileError::Case::WriteFailed, QStringLiteral("no page"));
    }
    // Ending the painter makes the writer put out the remaining parts of the document, so the
    // bytes are complete only after this.
    state_->painter.end();
    const QByteArray document = std::move(state_->buffer.buffer());
    state_->buffer.close();
    return ExportFile::write(state_->fileName,
                             PdfUnicodeMaps::withDrawnCharacters(document, PdfUnicodeMaps::drawnFor(state_->recorder.drawn())));
}
