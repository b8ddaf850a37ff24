/*
 * Supplies the colours for added kinds and, through saved, tells the work-log screens that records
 * must be drawn again.
 */
#include "worklog/WorkLogKindStore.h"

#include "storage/StoreNotifications.h"

const QList<quint32>& WorkLogKindStore::palette()
{
    static const QList<quint32> colors{0x0D9488, 0x2563EB, 0x7C3AED, 0xEA580C, 0x4F46E5,
                                       0x0284C7, 0x64748B, 0x16A34A, 0xDB2777, 0xDC2626};
    return colors;
}

void WorkLogKindStore::saved()
{
    StoreNotifications::post(StoreNotifications::workLogDidChange);
}
