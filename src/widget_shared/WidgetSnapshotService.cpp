/*
 * Gathers one status line per catalogue module, together with the class name and local time, into
 * a snapshot, stores it and asks the widgets to reload. subtitle() picks each line from the
 * stores, the fixed texts or the source registered by the shell. Store reads catch std::exception
 * and give a fallback text, so one failing store does not cost the other lines.
 */
#include "widget_shared/WidgetSnapshotService.h"

#include "class_building/SceneryStore.h"
#include "platform/Clock.h"
#include "platform/WidgetTimelines.h"
#include "storage/ClassStore.h"
#include "storage/StudentStore.h"
#include "todos/TodoStore.h"
#include "widget_shared/OstrelWidgetModuleDef.h"
#include "widget_shared/OstrelWidgetStore.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>

namespace {

// Holds the single source, empty until setFeatureLineSource() assigns through this reference. As a
// function-local static it is ready whenever it is first used.
WidgetSnapshotService::FeatureLineSource& featureLines()
{
    static WidgetSnapshotService::FeatureLineSource source;
    return source;
}

const QHash<QString, QString>& fixedLines()
{
    static const QHash<QString, QString> lines{
        {QStringLiteral("attendance"), QStringLiteral("今日考勤一点名")},
        {QStringLiteral("grades"), QStringLiteral("考试录入与学情分析")},
        {QStringLiteral("mistakes"), QStringLiteral("错题入库与订正")},
        {QStringLiteral("comments"), QStringLiteral("评语组合与导出")},
        {QStringLiteral("seating"), QStringLiteral("一键排座与导出")},
        {QStringLiteral("timetable"), QStringLiteral("本班课程表")},
    };
    return lines;
}

QString currentClassName()
{
    // No class found and a failed read both end at the neutral name after the block.
    try {
        ClassStore& classes = ClassStore::shared();
        if (const std::optional<SchoolClass> found = classes.load(classes.currentClassId())) {
            return found->displayName();
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("本班");
}

QList<TeacherTodo> openTodos()
{
    QList<TeacherTodo> todos;
    try {
        todos = TodoStore::shared().list(false);
    } catch (const std::exception&) {
        return {};
    }
    todos.removeIf([](const TeacherTodo& todo) { return todo.completedAt.has_value(); });
    return todos;
}

// Dated before undated; dated by earlier due time; undated by latest change.
bool comesFirst(const TeacherTodo& a, const TeacherTodo& b)
{
    if (a.dueAt.has_value() != b.dueAt.has_value()) {
        return a.dueAt.has_value();
    }
    if (a.dueAt) {
        return *a.dueAt < *b.dueAt;
    }
    return a.updatedAt > b.updatedAt;
}

} // namespace

namespace WidgetSnapshotService {

// Replaces any earlier source but publishes nothing; the new lines appear with the next snapshot.
void setFeatureLineSource(FeatureLineSource source)
{
    featureLines() = std::move(source);
}

OstrelWidgetSnapshot buildSnapshot()
{
    OstrelWidgetSnapshot snapshot;
    snapshot.className = currentClassName();
    for (const OstrelWidgetModuleDef& module : OstrelWidgetModuleDef::catalog()) {
        snapshot.lines.append({module.id, module.title, subtitle(module.id)});
    }
    snapshot.updatedAt = Clock::now().toLocalTime().toString(QStringLiteral("MM-dd HH:mm"));
    return snapshot;
}

// The first match wins: own lines, then fixed texts, then the registered source. The source is
// therefore not asked about an id such as "attendance", which has a fixed text.
QString subtitle(const QString& moduleId)
{
    if (moduleId == QLatin1String("todo")) {
        return todoSubtitle();
    }
    if (moduleId == QLatin1String("scenery")) {
        return sceneryLine();
    }
    if (moduleId == QLatin1String("students")) {
        return studentLine();
    }
    if (const auto fixed = fixedLines().constFind(moduleId); fixed != fixedLines().constEnd()) {
        return fixed.value();
    }
    // Calling an empty std::function would throw, so an unset source goes to the fallback.
    if (featureLines()) {
        if (std::optional<QString> line = featureLines()(moduleId)) {
            return *line;
        }
    }
    return QStringLiteral("打开 App 查看");
}

QString todoSubtitle()
{
    QList<TeacherTodo> todos = openTodos();
    if (todos.isEmpty()) {
        return QStringLiteral("暂无未完成待办");
    }
    // Stable, so to-dos that compare equal keep the order the store gave them.
    std::stable_sort(todos.begin(), todos.end(), comesFirst);
    QString line = todos.first().title;
    if (todos.size() >= 2) {
        line += QStringLiteral("；") + todos.at(1).title;
    }
    // The number is the total, not the remainder: open to-dos A, B and C read "A；B 等 3 项". arg()
    // works on the literal alone, so a "%1" within a title stays as typed.
    if (todos.size() >= 3) {
        line += QStringLiteral(" 等 %1 项").arg(todos.size());
    }
    return line;
}

QString sceneryLine()
{
    try {
        const QString motto = SceneryStore::shared().loadProfile().motto;
        if (!motto.isEmpty()) {
            return QStringLiteral("班训：") + motto;
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("班训、荣誉、活动集中查看");
}

QString studentLine()
{
    try {
        // A count of zero falls through to the same invitation as a failed read.
        if (const int count = StudentStore::shared().studentCount(); count > 0) {
            return QStringLiteral("本班 %1 名学生").arg(count);
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("先添加学生档案");
}

void publish()
{
    // The snapshot has to be stored before the reload is requested, or the widgets could read the
    // previous one.
    OstrelWidgetStore::saveSnapshot(buildSnapshot());
    WidgetTimelines::reloadAll();
}

} // namespace WidgetSnapshotService
