/*
 * Adapts the roster model to Qt's list interface without keeping rows of its own. Both cell() and
 * data() read roster_ directly, so the roster must outlive this object, and refresh() has to
 * follow each new listing for the view to drop its old row count and contents.
 */
#include "students/StudentRosterRows.h"

#include "students/StudentRosterModel.h"

namespace {

// The hairline under a row starts past the rank column when ranks show.
constexpr int kSeparatorInset = 76;
// 12 more than the plain inset, to clear the rank column.
constexpr int kRankedSeparatorInset = 88;

} // namespace

StudentRosterRows::StudentRosterRows(const StudentRosterModel& roster, QObject* parent)
    : RecordListModel(parent)
    , roster_(roster)
{
}

void StudentRosterRows::refresh()
{
    beginResetModel();
    endResetModel();
}

int StudentRosterRows::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(roster_.items.size());
}

StudentListCell StudentRosterRows::cell(int row) const
{
    StudentListCell cell;
    // A row out of range gets an unbound cell instead of reading past the list.
    if (row < 0 || row >= roster_.items.size()) {
        return cell;
    }
    const StudentListItem& item = roster_.items.at(row);
    // No entry becomes nullopt rather than a rank of 0, which is what bind() receives in the
    // orders without ranks.
    const auto rank = roster_.rankByStudent.constFind(item.localId);
    cell.bind(item, roster_.scoreText(item),
              rank == roster_.rankByStudent.constEnd() ? std::nullopt : std::make_optional(*rank));
    cell.setSeparatorInset(roster_.ranksShown() ? kRankedSeparatorInset : kSeparatorInset);
    return cell;
}

QVariant StudentRosterRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return roster_.items.at(index.row()).name;
    case MetaTextRole:
        // Takes the text from a freshly bound cell, so the role and the painted row share the same
        // wording.
        return cell(index.row()).metaText();
    case BadgeTextRole:
        return cell(index.row()).rankText();
    case RecordKeyRole:
        return roster_.items.at(index.row()).localId;
    default:
        return {};
    }
}
