/*
 * Joins the students with their latest comments and answers the view's roles from the joined
 * records. refresh() passes the rows on with two functions, one giving a row's identity and one
 * telling whether its content is unchanged. A missing comment stays an empty optional up to
 * recordData(), which puts the hint texts in its place.
 */
#include "comments/CommentStudentRows.h"

#include "storage/CommentKind.h"

namespace {

QString sourceLabel(const QString& source)
{
    if (source == QStringLiteral("auto")) {
        return QStringLiteral("按学情生成");
    }
    if (source == QStringLiteral("import")) {
        return QStringLiteral("表格导入");
    }
    // Also the label for an empty or unknown source.
    return QStringLiteral("手工填写");
}

// Whether two rows show the same student with the same kind, origin and text.
bool showsSame(const StudentWith<std::optional<StudentComment>>& now,
               const StudentWith<std::optional<StudentComment>>& shown)
{
    const std::optional<StudentComment>& a = now.detail;
    const std::optional<StudentComment>& b = shown.detail;
    // Once has_value() agrees, an empty a means that b is empty too, so both can be dereferenced
    // after the !a test. Another comment field shown by recordData() would have to be compared
    // here as well.
    return now.showsSameStudentAs(shown) && a.has_value() == b.has_value() &&
           (!a || (a->kind == b->kind && a->source == b->source && a->body == b->body));
}

} // namespace

void CommentStudentRows::refresh(const QList<StudentListItem>& students,
                                 const QHash<QString, StudentComment>& comments)
{
    using Row = StudentWith<std::optional<StudentComment>>;
    refreshRecords(
        withRecordsOf(students, comments), [](const Row& row) { return row.student.localId; }, showsSame);
}

std::optional<StudentComment> CommentStudentRows::commentOf(int row) const
{
    // A row out of range gives the same empty result as a student without a comment.
    if (row < 0 || row >= records().size()) {
        return std::nullopt;
    }
    return record(row).detail;
}

QVariant CommentStudentRows::recordData(const StudentWith<std::optional<StudentComment>>& row, int,
                                        int role) const
{
    const std::optional<StudentComment>& comment = row.detail;
    const QString separator = QStringLiteral("  ·  ");
    switch (role) {
    case Qt::DisplayRole:
        return row.student.name;
    case MetaTextRole:
        return comment ? row.student.studentNo + separator + commentKindTitle(comment->kind) + separator +
                             sourceLabel(comment->source)
                       : row.student.studentNo + QStringLiteral("  ·  尚未生成");
    case PreviewRole:
        return comment ? comment->body : QStringLiteral("点开后可根据成绩、考勤、在校表现自动给出评语");
    case HintRole:
        // Follows the presence of a comment, not its text: a comment with an empty body gives a
        // blank preview and no hint.
        return !comment;
    default:
        return {};
    }
}
