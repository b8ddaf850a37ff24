/*
 * Holds the ten colours for new kinds; the first eight repeat those of Prepare to Duty, in order.
 */
#include "todos/TodoKindStore.h"

const QList<quint32>& TodoKindStore::palette()
{
    static const QList<quint32> colors{0x2563EB, 0xEA580C, 0x0D9488, 0xD97706, 0xDB2777,
                                       0x7C3AED, 0xDC2626, 0x0284C7, 0x16A34A, 0x64748B};
    return colors;
}
