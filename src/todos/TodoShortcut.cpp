#include "todos/TodoShortcut.h"

#include "todos/TodoKindStore.h"

QString TodoShortcut::kindTitle() const
{
    return TodoKindStore::title(kindRaw);
}

const QList<QPair<QString, int>>& TodoShortcut::dayChoices()
{
    static const QList<QPair<QString, int>> choices{
        {QStringLiteral("今天"), 0},  {QStringLiteral("明天"), 1},  {QStringLiteral("后天"), 2},
        {QStringLiteral("3天后"), 3}, {QStringLiteral("4天后"), 4}, {QStringLiteral("5天后"), 5},
        {QStringLiteral("一周后"), 7},
    };
    return choices;
}

QString TodoShortcut::dayTitle(int days)
{
    for (const auto& [title, count] : dayChoices()) {
        if (count == days) {
            return title;
        }
    }
    return QString::number(days) + QStringLiteral("天后");
}
