#include "worklog/WorkLogKindStore.h"

#include "platform/NotificationCenter.h"
#include "storage/RecordSync.h"
#include "storage/StoreNotifications.h"
#include "storage/StoredKindList.h"
#include "worklog/WorkLogKind.h"

#include <optional>

namespace {

std::optional<WorkLogKindItem> listed(const QString& id)
{
    for (const WorkLogKindItem& kind : WorkLogKindStore::all()) {
        if (kind.id == id) {
            return kind;
        }
    }
    return std::nullopt;
}

} // namespace

namespace WorkLogKindStore {

QList<WorkLogKindItem> builtIn()
{
    QList<WorkLogKindItem> items;
    for (const WorkLogKind kind : WorkLogKinds::allCases()) {
        items.append({WorkLogKinds::rawValue(kind), WorkLogKinds::builtInTitle(kind),
                      WorkLogKinds::builtInColorHex(kind)});
    }
    return items;
}

const QList<quint32>& palette()
{
    static const QList<quint32> colors{0x0D9488, 0x2563EB, 0x7C3AED, 0xEA580C, 0x4F46E5,
                                       0x0284C7, 0x64748B, 0x16A34A, 0xDB2777, 0xDC2626};
    return colors;
}

QList<WorkLogKindItem> all()
{
    const std::optional<QList<WorkLogKindItem>> stored = StoredKindList::read<WorkLogKindItem>(storageKey);
    if (!stored || stored->isEmpty()) {
        return builtIn();
    }
    return *stored;
}

QString title(const QString& id)
{
    if (const auto kind = listed(id)) {
        return kind->title;
    }
    return WorkLogKinds::builtInTitle(WorkLogKinds::fromRawValue(id).value_or(WorkLogKind::Other));
}

quint32 tintHex(const QString& id)
{
    if (const auto kind = listed(id)) {
        return kind->colorHex;
    }
    return WorkLogKinds::builtInColorHex(WorkLogKinds::fromRawValue(id).value_or(WorkLogKind::Other));
}

QColor tint(const QString& id)
{
    return QColor::fromRgb(QRgb(tintHex(id) & 0xFFFFFF));
}

QString idForTitle(const QString& title)
{
    for (const WorkLogKindItem& kind : all()) {
        if (kind.title == title) {
            return kind.id;
        }
    }
    return WorkLogKinds::rawValue(WorkLogKind::Other);
}

void save(const QList<WorkLogKindItem>& items)
{
    QList<WorkLogKindItem> kept = StoredKindList::cleaned(items);
    if (kept.isEmpty()) {
        kept = builtIn();
    }
    StoredKindList::write(storageKey, kept);
    NotificationCenter::shared().post(didChange);
    StoreNotifications::post(StoreNotifications::workLogDidChange);
}

WorkLogKindItem newItem(const QString& title)
{
    const QString id = QStringLiteral("w_") + RecordSync::newLocalId().remove(QLatin1Char('-')).left(12);
    return {id, title, palette().at(all().size() % palette().size())};
}

} // namespace WorkLogKindStore
