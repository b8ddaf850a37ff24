/*
 * Cuts the analysis content into page slices and builds the texts that go with an export: the
 * subtitle, the file base name and the image names. The slicing is plain arithmetic on heights,
 * while the subtitle and the base name read today's date at the moment of the call.
 */
#include "grades/GradeAnalysisPaging.h"

#include "platform/Clock.h"
#include "platform/ExportFile.h"
#include "storage/ClassStore.h"
#include "storage/SchoolClass.h"
#include "storage/StudentDateFormat.h"

namespace GradeAnalysisPaging {

QList<Page> pages(double contentHeight, double headerHeight)
{
    QList<Page> result;
    if (contentHeight <= 1) {
        return result;
    }
    double offset = 0;
    // With a content height of 2500 and a header of 60 the slices are 1100, 1100 and 300. The page
    // heights become 1192, 1132 and 332, and the last image is raised to 400.
    while (offset < contentHeight) {
        Page page;
        page.offset = offset;
        page.slice = qMin(contentHeight - offset, maxSlice);
        page.pageHeight = page.slice + 32 + (offset == 0 ? headerHeight : 0);
        page.imageHeight = qMax(minPageHeight, page.pageHeight);
        result.append(page);
        offset += page.slice;
    }
    if (result.size() > 1) {
        for (int index = 0; index < result.size(); ++index) {
            result[index].mark = index + 1;
        }
    }
    return result;
}

QString subtitleLine()
{
    QString name = QStringLiteral("本班");
    try {
        if (const std::optional<SchoolClass> current = ClassStore::shared().load(ClassStore::shared().currentClassId())) {
            name = current->displayName();
        }
    } catch (...) {
        // A class that cannot be read is named as no class.
    }
    return name + QStringLiteral("  ·  ") + StudentDateFormat::displayDay(Clock::today());
}

QString baseName(const QString& title)
{
    return ExportFile::replaceSlashAndColon(QStringLiteral("学情分析_") + title + QLatin1Char('_') +
                                            StudentDateFormat::day(Clock::today()));
}

QString imageName(const QString& base, int pageNumber, int pageCount)
{
    return ExportFile::pageName(base, pageNumber, pageCount, QStringLiteral(".jpg"));
}

} // namespace GradeAnalysisPaging
