/*
 * Tells whether an imported row is the template's untouched sample by comparing it cell by cell
 * with the expected text for its column.
 */
#include "students/StudentTemplateSample.h"

#include "storage/SheetColumnKind.h"

#include <QHash>
#include <QMap>
#include <algorithm>

namespace StudentTemplateSample {

bool matches(const QStringList& cells, const SheetImportConventions::HeaderMap& columns)
{
    static const QMap<QString, QString> samples = SheetColumnKind(SheetColumnKind::Student).exampleRow();
    QHash<int, QString> expected;
    int width = int(cells.size());
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        expected.insert(it.value(), samples.value(it.key()));
        // Covers the longer of row and header: 3 cells with a header reaching column index 4 give
        // a width of 5, and the two absent cells count as empty.
        width = std::max(width, it.value() + 1);
    }
    for (int column = 0; column < width; ++column) {
        const QString cell = column < cells.size() ? cells.at(column).trimmed() : QString();
        // A column outside the header expects a null string, which Qt treats as equal to an empty
        // one, so stray text there makes the row differ.
        if (cell != expected.value(column)) {
            return false;
        }
    }
    return true;
}

} // namespace StudentTemplateSample
