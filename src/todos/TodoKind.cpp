#include "todos/TodoKind.h"

#include "storage/CaseTable.h"
#include "todos/TodoKindStore.h"

#include <array>

namespace {

struct BuiltInKind {
    TodoKind value;
    const char* code;
    const char* title;
    quint32 colorHex;
};

constexpr std::array<BuiltInKind, 9> builtInKinds{{
    {TodoKind::Prepare, "prepare", "备课", 0x2563EB},
    {TodoKind::MarkHomework, "markHomework", "批改作业", 0xEA580C},
    {TodoKind::Collect, "collect", "收作业/材料", 0x0D9488},
    {TodoKind::NotifyParent, "notifyParent", "通知家长", 0xD97706},
    {TodoKind::Visit, "visit", "家访/谈话", 0xDB2777},
    {TodoKind::Meeting, "meeting", "会议/教研", 0x7C3AED},
    {TodoKind::OpenClass, "openClass", "公开课", 0xDC2626},
    {TodoKind::Duty, "duty", "值班", 0x0284C7},
    {TodoKind::Other, "other", "其他", 0x6B7280},
}};

} // namespace

namespace TodoKinds {

const QList<TodoKind>& allCases()
{
    static const QList<TodoKind> cases = casesOf(builtInKinds);
    return cases;
}

QString rawValue(TodoKind kind)
{
    return QString::fromLatin1(rowOf(builtInKinds, kind).code);
}

std::optional<TodoKind> fromRawValue(const QString& code)
{
    return caseWhere(builtInKinds, &BuiltInKind::code, code);
}

QString builtInTitle(TodoKind kind)
{
    return QString::fromUtf8(rowOf(builtInKinds, kind).title);
}

quint32 builtInColorHex(TodoKind kind)
{
    return rowOf(builtInKinds, kind).colorHex;
}

QString title(TodoKind kind)
{
    return TodoKindStore::title(rawValue(kind));
}

QColor tintColor(TodoKind kind)
{
    return TodoKindStore::tint(rawValue(kind));
}

} // namespace TodoKinds
