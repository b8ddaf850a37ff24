#pragma once

#include "storage/StoredCodes.h"

#include <QHashFunctions>
#include <QSet>

// The school stages that group subjects. `All` is a filter meaning every
// built-in subject; `Custom` means the class's own subjects.
enum class SchoolStage { All, Primary, Junior, Senior, University, Custom };

template <>
struct StoredCodes<SchoolStage> {
    static constexpr std::pair<SchoolStage, const char*> table[] = {
        {SchoolStage::All, "all"},           {SchoolStage::Primary, "primary"},
        {SchoolStage::Junior, "junior"},     {SchoolStage::Senior, "senior"},
        {SchoolStage::University, "university"}, {SchoolStage::Custom, "custom"},
    };
};

inline size_t qHash(SchoolStage stage, size_t seed = 0)
{
    return ::qHash(static_cast<int>(stage), seed);
}

using SchoolStages = QSet<SchoolStage>;
