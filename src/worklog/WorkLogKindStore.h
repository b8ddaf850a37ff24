#pragma once

#include "storage/StoredKindCatalog.h"
#include "worklog/WorkLogKind.h"
#include "worklog/WorkLogKindItem.h"

// The teacher's work-log kinds, shared by all classes and kept as compact JSON
// under "kivora.worklog.kinds"; every read decodes the stored value again.
// Added kinds get "w_" and 12 hexadecimal digits as their id; a save also
// posts "kivora.workLogDidChange", since the records show the kinds' titles.
struct WorkLogKindStore : StoredKindCatalog<WorkLogKindStore> {
    using BuiltIn = WorkLogKinds;
    static inline const QString storageKey = QStringLiteral("kivora.worklog.kinds");
    static inline const QString didChange = QStringLiteral("kivora.workLogKindsDidChange");
    static inline const QString idPrefix = QStringLiteral("w_");

    // The ten colours of kinds the teacher adds.
    static const QList<quint32>& palette();
    static void saved();
};
