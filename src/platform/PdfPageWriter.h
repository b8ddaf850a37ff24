#pragma once

#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;

// Writes a PDF of pages drawn with QPainter, one unit per point (72 dpi, no
// margins), each page its own size. The file goes through ExportFile: atomic,
// owner-only, in the temporary export folder.
//
//     PdfPageWriter pdf(ExportFile::fitName(base, ".pdf"));
//     drawCover(pdf.beginPage({595, 842}));
//     drawTable(pdf.beginPage({842, 595}));
//     const QString path = pdf.finish();
class PdfPageWriter {
public:
    explicit PdfPageWriter(const QString& fileName);
    ~PdfPageWriter();
    PdfPageWriter(const PdfPageWriter&) = delete;
    PdfPageWriter& operator=(const PdfPageWriter&) = delete;

    // Starts the next page of `sizeInPoints` and returns the painter to draw it
    // with; valid until the next call or finish().
    QPainter& beginPage(const QSizeF& sizeInPoints);
    int pageCount() const;
    // Ends the document and moves it into place; returns its path. Throws
    // ExportFileError when nothing was drawn or the file cannot be written.
    QString finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};
