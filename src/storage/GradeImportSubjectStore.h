#pragma once

#include "storage/SchoolStage.h"

#include <QStringList>
#include <optional>

// Which subjects the grade import offers, remembered per class.
class GradeImportSubjectStore {
public:
    // The core subjects of `stage` (the class's preferred stage when none is
    // given; all counts as junior) in picker order.
    static QStringList defaultCodes(std::optional<SchoolStage> stage = std::nullopt);
    // The stored codes, or the defaults when none or an empty list is stored.
    static QStringList selectedCodes();
    // Stores `codes` as given; an empty list reads back as the defaults.
    static void save(const QStringList& codes);
    static QString key();
};
