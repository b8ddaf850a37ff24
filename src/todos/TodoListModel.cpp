#include "todos/TodoListModel.h"

#include "storage/LinkedStudentIds.h"
#include "todos/TodoDateTime.h"
#include "todos/TodoMetaLine.h"

TodoListModel::TodoListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void TodoListModel::setItems(const QList<TeacherTodo>& items, const QHash<QString, QString>& studentNames)
{
    items_ = items;
    names_ = studentNames;
    refilter();
}

void TodoListModel::setFilter(Filter filter)
{
    filter_ = filter;
    refilter();
}

void TodoListModel::refilter()
{
    beginResetModel();
    visible_.clear();
    // Due before tomorrow is due today or overdue.
    const qint64 tomorrow = TodoDateTime::startOfTomorrowMs();
    // Today drops to-dos without a due time, and the bound is strict: 23:59 today is kept, 00:00
    // tomorrow is not. Open keeps everything unfinished, dated or not.
    for (int position = 0; position < items_.size(); ++position) {
        const TeacherTodo& todo = items_.at(position);
        const bool keep = filter_ == Filter::Done    ? todo.isDone()
                          : filter_ == Filter::Today ? !todo.isDone() && todo.dueAt && *todo.dueAt < tomorrow
                                                     : !todo.isDone();
        if (keep) {
            visible_.append(position);
        }
    }
    endResetModel();
}

QList<TeacherTodo> TodoListModel::visibleItems() const
{
    QList<TeacherTodo> shown;
    for (const int position : visible_) {
        shown.append(items_.at(position));
    }
    return shown;
}

int TodoListModel::rowCount(const QModelIndex& parent) const
{
    // A list model has no children, so a valid parent must report no rows.
    return parent.isValid() ? 0 : int(visible_.size());
}

QVariant TodoListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= visible_.size()) {
        return {};
    }
    const TeacherTodo& todo = todoAt(index.row());
    if (role == Qt::DisplayRole) {
        return todo.title;
    }
    if (role == MetaRole) {
        return TodoMetaLine::text(todo, studentNames(todo));
    }
    return {};
}

std::optional<QString> TodoListModel::studentNames(const TeacherTodo& todo) const
{
    return LinkedStudentIds::names(todo.studentLocalId, names_);
}
