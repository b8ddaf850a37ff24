/*
 * Serves the score entry rows to a view from a student list, a rank table and an id-to-row map,
 * while the typed text is fetched from the draft whenever it is asked for. reset and reorder
 * replace list, ranks and map together, so rowOf agrees with the order shown. The draft is held by
 * reference and must outlive the model, and it sends no signals: after changing a text,
 * scoreChanged has to be called for views to repaint it.
 */
#include "grades/ScoreEntryRows.h"

#include "grades/ScoreEntryDraft.h"

namespace {

QHash<QString, int> rowsById(const QList<StudentListItem>& students)
{
    // If an id occurs twice, the later row wins.
    QHash<QString, int> rows;
    for (int row = 0; row < students.size(); ++row) {
        rows.insert(students.at(row).localId, row);
    }
    return rows;
}

} // namespace

ScoreEntryRows::ScoreEntryRows(const ScoreEntryDraft& draft, QObject* parent)
    : RecordListModel(parent)
    , draft_(draft)
{
}

void ScoreEntryRows::reset(const QList<StudentListItem>& students, const QHash<QString, int>& ranks,
                           double fullScore)
{
    beginResetModel();
    students_ = students;
    ranks_ = ranks;
    rowById_ = rowsById(students);
    fullScore_ = fullScore;
    endResetModel();
}

void ScoreEntryRows::reorder(const QList<StudentListItem>& students, const QHash<QString, int>& ranks)
{
    Q_EMIT layoutAboutToBeChanged();
    const QHash<QString, int> rows = rowsById(students);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    // Each persistent index is moved to its student's new row: if the student at row 2 now stands
    // at row 0, the index for row 2 becomes one for row 0. This needs the old students_ to tell
    // whom an index stood for, so the members are replaced only after the loop. A student absent
    // from the new list keeps the old row number.
    for (const QModelIndex& index : before) {
        after.append(index.row() < students_.size()
                         ? createIndex(rows.value(students_.at(index.row()).localId, index.row()), 0)
                         : QModelIndex());
    }
    students_ = students;
    ranks_ = ranks;
    rowById_ = rows;
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}

void ScoreEntryRows::scoreChanged(const QString& studentLocalId)
{
    const QModelIndex changed = index(rowOf(studentLocalId), 0);
    // An unknown id gives row -1 and so an invalid index, and nothing is emitted.
    if (changed.isValid()) {
        Q_EMIT dataChanged(changed, changed, {ScoreTextRole});
    }
}

int ScoreEntryRows::rowOf(const QString& studentLocalId) const
{
    return rowById_.value(studentLocalId, -1);
}

int ScoreEntryRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(students_.size());
}

Qt::ItemFlags ScoreEntryRows::flags(const QModelIndex& index) const
{
    // Without the editable flag the view would refuse to open a score field on the row.
    return RecordListModel::flags(index) | Qt::ItemIsEditable;
}

QVariant ScoreEntryRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= students_.size()) {
        return {};
    }
    const StudentListItem& student = students_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return student.name;
    case MetaTextRole:
        return QStringLiteral("学号 ") + student.studentNo;
    case BadgeTextRole: {
        const auto rank = ranks_.constFind(student.localId);
        return rank == ranks_.cend() ? QString() : QString::number(*rank);
    }
    case ScoreTextRole:
    case Qt::EditRole:
        return draft_.text(student.localId);
    default:
        return {};
    }
}
