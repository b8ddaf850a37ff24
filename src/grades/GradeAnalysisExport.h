#pragma once

#include "platform/CaseError.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

enum class GradeAnalysisExportErrorCase { Empty, RenderFailed };

// Why the analysis could not be exported.
class GradeAnalysisExportError : public CaseError<GradeAnalysisExportErrorCase> {
public:
    explicit GradeAnalysisExportError(Case errorCase);
};

// The grade analysis page as printable pages: the content widget drawn into
// white pages 32 pt wider than it, the title and the class on the first page,
// at most 1100 pt of content per page and "— N —" under each page of several.
namespace GradeAnalysisExport {

// The page images in order, at twice the point size; empty when there is
// nothing to draw.
QList<QImage> capturePages(QWidget* content, const QString& title);
// One PDF page per image, each in its own size in points.
QString pdf(QWidget* content, const QString& title);
// One JPEG per page (quality 88).
QStringList images(QWidget* content, const QString& title);

} // namespace GradeAnalysisExport
