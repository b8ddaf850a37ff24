/*
 * Resolves a kind's code to a title and colour from two sources: the definitions StudentStore has
 * cached, then a fixed table of built-in codes. The cached definition comes first, so a class can
 * rename or recolour even a built-in kind. A code found in neither gets the grey colour and the
 * deleted title. builtinTitle() and builtinColorHex() skip the cache and use the table alone.
 */
#include "storage/AttendanceKind.h"

#include "storage/AttendanceKindDef.h"
#include "storage/StudentStore.h"

#include <QColor>

namespace {

struct BuiltinKind {
    const char* code;
    const char* title;
    quint32 colorHex;
};

// The order of the rows is the order builtins() returns, so moving a row changes the order
// numbers. The codes must match those in the named factories of AttendanceKind.
constexpr BuiltinKind builtinTable[] = {
    {"late", "迟到", 0xF97316},           {"leave_early", "早退", 0x8B5CF6}, {"sick_leave", "病假", 0x3B82F6},
    {"personal_leave", "事假", 0x0D9488}, {"absent", "旷课", 0xEF4444},
};

constexpr quint32 otherColorHex = 0x6B7280;

// Returns null for a code outside the table; the comparison is exact, so "Late" is not "late".
const BuiltinKind* builtinEntry(const AttendanceKind& kind)
{
    for (const BuiltinKind& entry : builtinTable) {
        if (kind.rawValue == QLatin1String(entry.code)) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

const QList<AttendanceKind>& AttendanceKind::builtins()
{
    static const QList<AttendanceKind> kinds = [] {
        QList<AttendanceKind> list;
        for (const BuiltinKind& entry : builtinTable) {
            list.append({QString::fromLatin1(entry.code)});
        }
        return list;
    }();
    return kinds;
}

const QList<AttendanceKind::PaletteColor>& AttendanceKind::palette()
{
    static const QList<PaletteColor> colors{
        {QStringLiteral("橙"), 0xF97316}, {QStringLiteral("紫"), 0x8B5CF6}, {QStringLiteral("蓝"), 0x3B82F6},
        {QStringLiteral("青"), 0x0D9488}, {QStringLiteral("红"), 0xEF4444}, {QStringLiteral("黄"), 0xEAB308},
        {QStringLiteral("粉"), 0xEC4899}, {QStringLiteral("绿"), 0x16A34A}, {QStringLiteral("靛"), 0x6366F1},
        {QStringLiteral("柠"), 0x84CC16},
    };
    return colors;
}

QString AttendanceKind::builtinTitle(const AttendanceKind& kind)
{
    const BuiltinKind* entry = builtinEntry(kind);
    return entry ? QString::fromUtf8(entry->title) : kind.rawValue;
}

quint32 AttendanceKind::builtinColorHex(const AttendanceKind& kind)
{
    const BuiltinKind* entry = builtinEntry(kind);
    return entry ? entry->colorHex : otherColorHex;
}

QColor AttendanceKind::tintColor() const
{
    const auto def = StudentStore::shared().cachedKindDef(rawValue);
    // The mask drops anything above the low 24 bits of the stored number. The shifts then split
    // it: 0xF97316 gives red 249, green 115 and blue 22.
    const quint32 hex = def ? static_cast<quint32>(def->colorHex) & 0xFFFFFF : builtinColorHex(*this);
    return QColor::fromRgb((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF);
}

QString AttendanceKind::displayTitle() const
{
    const auto def = StudentStore::shared().cachedKindDef(rawValue);
    if (def) {
        return def->title;
    }
    // builtinTitle() would return the raw code for an unknown kind, so the table is checked first
    // to show the deleted text instead.
    return builtinEntry(*this) ? builtinTitle(*this) : QStringLiteral("已删除的类型");
}

bool AttendanceKind::isDeleted() const
{
    return !builtinEntry(*this) && !StudentStore::shared().cachedKindDef(rawValue);
}
