#pragma once

#include "storage/StoredKindCatalog.h"
#include "worklog/WorkLogKindItem.h"

// The teacher's work-log kinds, shared by all classes and kept as compact JSON
// under "kivora.worklog.kinds"; every read decodes the stored value again.
// Added kinds get "w_" and 12 hexadecimal digits as their id; a save also
// posts "kivora.workLogDidChange", since the records show the kinds' titles.
struct WorkLogKindStore : StoredKindCatalog<WorkLogKindStore> {
    static inline const QString storageKey = QStringLiteral("kivora.worklog.kinds");
    static inline const QString didChange = QStringLiteral("kivora.workLogKindsDidChange");

    // The eight built-in kinds in order.
    static QList<WorkLogKindItem> builtIn();
    // The ten colours of kinds the teacher adds.
    static const QList<quint32>& palette();
    static QString newId();
    static void saved();
};
