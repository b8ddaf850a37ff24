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
    return QStringLiteral("手工填写");
}

} // namespace

void CommentStudentRows::reset(const QList<StudentListItem>& students,
                               const QHash<QString, StudentComment>& comments)
{
    resetRecords(students, [&] { comments_ = comments; });
}

std::optional<StudentComment> CommentStudentRows::commentOf(int row) const
{
    if (row < 0 || row >= records().size()) {
        return std::nullopt;
    }
    const auto comment = comments_.constFind(record(row).localId);
    return comment == comments_.constEnd() ? std::nullopt : std::make_optional(*comment);
}

QVariant CommentStudentRows::recordData(const StudentListItem& student, int row, int role) const
{
    const std::optional<StudentComment> comment = commentOf(row);
    const QString separator = QStringLiteral("  ·  ");
    switch (role) {
    case Qt::DisplayRole:
        return student.name;
    case MetaTextRole:
        return comment ? student.studentNo + separator + commentKindTitle(comment->kind) + separator +
                             sourceLabel(comment->source)
                       : student.studentNo + QStringLiteral("  ·  尚未生成");
    case PreviewRole:
        return comment ? comment->body : QStringLiteral("点开后可根据成绩、考勤、在校表现自动给出评语");
    case HintRole:
        return !comment;
    default:
        return {};
    }
}
