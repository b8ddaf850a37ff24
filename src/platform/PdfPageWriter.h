#pragma once

#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class QPainter;

// Writes a PDF of pages drawn with QPainter, one unit per point (72 dpi, no
// margins), each page its own size. Its text layer names the characters that
// were drawn (see PdfUnicodeMaps). The file goes through ExportFile: atomic,
// owner-only, in the temporary export folder.
//
//     PdfPageWriter pdf(ExportFile::fitName(base, ".pdf"));
//     pdf.addPage({595, 842}, [&](QPainter& painter) { drawCover(painter); });
//     pdf.addPage({842, 595}, [&](QPainter& painter) { drawTable(painter); });
//     const QString path = pdf.finish();
class PdfPageWriter {
public:
    explicit PdfPageWriter(const QString& fileName);
    ~PdfPageWriter();
    PdfPageWriter(const PdfPageWriter&) = delete;
    PdfPageWriter& operator=(const PdfPageWriter&) = delete;

    // Adds the next page of `sizeInPoints`. `draw` runs twice: first on a
    // PdfTextRecorder, to learn the characters the page shows, then on the page.
    void addPage(const QSizeF& sizeInPoints, const std::function<void(QPainter&)>& draw);
    int pageCount() const;
    // Ends the document and moves it into place; returns its path. Throws
    // ExportFileError when nothing was drawn or the file cannot be written.
    QString finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};
