/*
 * Encodes a picture as JPEG straight into the device that ExportFile::write supplies, and turns
 * each failure into the exception for its cause.
 */
#include "platform/JpegExport.h"

#include "platform/ExportFile.h"
#include "platform/ExportFileError.h"
#include "platform/ExportRenderError.h"

#include <QImage>
#include <QImageWriter>

namespace JpegExport {

QString write(const QString& fileName, const QImage& image, int quality)
{
    if (image.isNull()) {
        throw ExportRenderError();
    }
    return ExportFile::write(fileName, [&](QIODevice& device) {
        QImageWriter writer(&device, "jpeg");
        writer.setQuality(quality);
        if (!writer.write(image)) {
            // A device error means the file could not take the bytes; other writer errors count
            // against the picture itself.
            if (writer.error() == QImageWriter::DeviceError) {
                throw ExportFileError(ExportFileError::Case::WriteFailed, device.errorString());
            }
            throw ExportRenderError();
        }
    });
}

} // namespace JpegExport
