#pragma once

#include <QString>

class QImage;

// Pictures handed to the teacher as JPEG files.
namespace JpegExport {

// Encodes `image` at `quality` (0–100) and writes it through ExportFile
// (atomic, 0600, temporary export folder). Returns the path. Throws
// ExportRenderError when the image cannot be encoded (nothing is written) and
// ExportFileError when the file cannot be written.
QString write(const QString& fileName, const QImage& image, int quality);

} // namespace JpegExport
