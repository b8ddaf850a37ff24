#pragma once

#include "homework/HomeworkAssignment.h"
#include "homework/HomeworkCheck.h"
#include "homework/HomeworkRosterKind.h"
#include "platform/ExportPageBlock.h"
#include "storage/StudentListItem.h"

#include <QList>
#include <QString>
#include <QStringList>


// The lists for parents of one assignment: the students whose check has the
// list's status, in the order of `students`, as text for a messaging app or as
// JPEG pages. `students` is the class as the caller holds it (its length is
// the class size printed); checks of other students are ignored.
namespace HomeworkExport {

struct Input {
    HomeworkAssignment assignment;
    QList<StudentListItem> students;
    HomeworkChecksMap checks;
    HomeworkRosterKind kind = HomeworkRosterKind::Missing;
    // Each entry carries "-" and the name after the number.
    bool includeNames = true;
};

QString textRoster(const Input& input);
// The list as page blocks: title, two meta lines, then the heading and entries.
QList<ExportPageBlock> blocks(const Input& input);
// Writes the pages "<list name>_<title>_<today>.jpg" (or "_1.jpg" …) and
// returns their paths in page order. Throws HomeworkExportError when a page
// cannot be made, ExportFileError when a file cannot be written.
QStringList imageURLs(const Input& input);

} // namespace HomeworkExport
