#pragma once

#include <QAbstractListModel>

// The rows of a record list whose cells show a tinted badge, the record's
// title (the display role) and a meta line: the roles every such model
// answers, so that cells and tests read any of them alike.
class RecordListModel : public QAbstractListModel {
public:
    enum Role {
        BadgeTextRole = Qt::UserRole + 1,
        BadgeColorRole,
        MetaTextRole,
        // Where a model's own roles start.
        FirstOwnRole,
    };

    using QAbstractListModel::QAbstractListModel;
};
