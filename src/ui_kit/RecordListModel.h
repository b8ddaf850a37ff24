#pragma once

#include <QAbstractListModel>

// The rows of a record list whose cells show a tinted badge, the record's
// title (the display role) and a meta line: the roles every such model
// answers, so that cells and tests read any of them alike. A row's record is
// told from the others by its key, which a list follows when the rows are
// listed again in another order.
class RecordListModel : public QAbstractListModel {
public:
    enum Role {
        BadgeTextRole = Qt::UserRole + 1,
        BadgeColorRole,
        MetaTextRole,
        // The record's identity (its local id) as text; none where rows have none.
        RecordKeyRole,
        // Where a model's own roles start.
        FirstOwnRole,
    };

    using QAbstractListModel::QAbstractListModel;
};
