#pragma once

#include "storage/BuiltInKinds.h"

#include <QColor>
#include <QString>
#include <array>

// The nine built-in to-do kinds, in the order the kind catalogue lists them.
enum class TodoKind { Prepare, MarkHomework, Collect, NotifyParent, Visit, Meeting, OpenClass, Duty, Other };

// The stored code ("prepare", "markHomework" …), built-in title and colour.
inline constexpr std::array<BuiltInKind<TodoKind>, 9> todoKindCases{{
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

struct TodoKinds : BuiltInKinds<todoKindCases> {
    // The catalogue's title and colour, so a renamed built-in kind shows as renamed.
    static QString title(TodoKind kind);
    static QColor tintColor(TodoKind kind);
};
