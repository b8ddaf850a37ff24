#pragma once

#include <QList>
#include <QString>
#include <optional>

// How the analysis page is cut into exported pages, in points.
namespace GradeAnalysisPaging {

inline constexpr double maxSlice = 1100;
inline constexpr double minPageHeight = 400;

struct Page {
    // The part of the content this page shows.
    double offset = 0;
    double slice = 0;
    // The slice + 32, with the header on the first page; the image is at
    // least minPageHeight high.
    double pageHeight = 0;
    double imageHeight = 0;
    // "— N —" at the bottom; none on a single page.
    std::optional<int> mark;
};

// `headerHeight` is the title's and the subtitle's height + 16.
QList<Page> pages(double contentHeight, double headerHeight);

// "<class>  ·  2024年5月20日 星期一"; "本班" without a class.
QString subtitleLine();
// "学情分析_<title>_<today>" with "/" and ":" made "-".
QString baseName(const QString& title);
// The JPEG of one page: "_<n>" only when there are several.
QString imageName(const QString& base, int pageNumber, int pageCount);

} // namespace GradeAnalysisPaging
