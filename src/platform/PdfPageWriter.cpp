#include "platform/PdfPageWriter.h"

#include "platform/AppPaths.h"
#include "platform/ExportFile.h"
#include "platform/ExportFileError.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

struct PdfPageWriter::State {
    QString path;
    QSaveFile file;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    int pages = 0;

    explicit State(const QString& target)
        : path(target)
        , file(target)
    {
    }
};

PdfPageWriter::PdfPageWriter(const QString& fileName)
    : state_(std::make_unique<State>(ExportFile::pathFor(fileName)))
{
    if (!state_->file.open(QIODevice::WriteOnly)) {
        throw ExportFileError(ExportFileError::Case::WriteFailed, state_->file.errorString());
    }
    state_->writer = std::make_unique<QPdfWriter>(&state_->file);
    state_->writer->setResolution(72);
    state_->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    state_->writer->setCreator(QStringLiteral("Kivora"));
}

PdfPageWriter::~PdfPageWriter()
{
    if (state_->painter.isActive()) {
        state_->painter.end();
    }
    // Not finished: the half-written document never replaces anything.
    state_->file.cancelWriting();
}

QPainter& PdfPageWriter::beginPage(const QSizeF& sizeInPoints)
{
    const QPageSize pageSize(sizeInPoints, QPageSize::Point, QString(), QPageSize::ExactMatch);
    state_->writer->setPageSize(pageSize);
    state_->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    if (state_->pages == 0) {
        if (!state_->painter.begin(state_->writer.get())) {
            throw ExportFileError(ExportFileError::Case::WriteFailed, QStringLiteral("PDF painter failed to start"));
        }
    } else {
        state_->writer->newPage();
    }
    ++state_->pages;
    state_->painter.resetTransform();
    return state_->painter;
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
    state_->painter.end();
    if (!state_->file.commit()) {
        throw ExportFileError(ExportFileError::Case::WriteFailed, state_->file.errorString());
    }
    AppPaths::makeFilePrivate(state_->path);
    return state_->path;
}
