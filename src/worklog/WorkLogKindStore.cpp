#include "worklog/WorkLogKindStore.h"

#include "storage/RecordSync.h"
#include "storage/StoreNotifications.h"
#include "worklog/WorkLogKind.h"

QList<WorkLogKindItem> WorkLogKindStore::builtIn()
{
    QList<WorkLogKindItem> items;
    for (const WorkLogKind kind : WorkLogKinds::allCases()) {
        items.append({WorkLogKinds::rawValue(kind), WorkLogKinds::builtInTitle(kind),
                      WorkLogKinds::builtInColorHex(kind)});
    }
    return items;
}

const QList<quint32>& WorkLogKindStore::palette()
{
    static const QList<quint32> colors{0x0D9488, 0x2563EB, 0x7C3AED, 0xEA580C, 0x4F46E5,
                                       0x0284C7, 0x64748B, 0x16A34A, 0xDB2777, 0xDC2626};
    return colors;
}

QString WorkLogKindStore::newId()
{
    return QStringLiteral("w_") + RecordSync::newLocalId().remove(QLatin1Char('-')).left(12);
}

void WorkLogKindStore::saved()
{
    StoreNotifications::post(StoreNotifications::workLogDidChange);
}
