#pragma once

#include "todos/TeacherTodo.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

// The rows of the to-do list: the class's to-dos in the store's order, cut by
// the chosen filter, with the linked students' names.
class TodoListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Filter { Open, Today, Done };
    enum Role { MetaRole = Qt::UserRole + 1 };

    explicit TodoListModel(QObject* parent = nullptr);

    void setItems(const QList<TeacherTodo>& items, const QHash<QString, QString>& studentNames);
    void setFilter(Filter filter);
    Filter filter() const { return filter_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The title as display text and the meta line under MetaRole.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const TeacherTodo& todoAt(int row) const { return items_.at(visible_.at(row)); }
    QList<TeacherTodo> visibleItems() const;
    // The linked students' names joined with "、"; nothing when none is known.
    std::optional<QString> studentNames(const TeacherTodo& todo) const;

private:
    void refilter();

    QList<TeacherTodo> items_;
    // Positions in items_ of the rows the filter keeps.
    QList<int> visible_;
    QHash<QString, QString> names_;
    Filter filter_ = Filter::Open;
};
