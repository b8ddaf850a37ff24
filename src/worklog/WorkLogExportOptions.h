#pragma once

#include "worklog/WorkLogExportAvailability.h"

#include <QList>

struct WorkLogRecord;

// The teacher's choice for one export: the format and what goes with the
// records. Never stored; every export starts from the defaults.
struct WorkLogExportOptions {
    // A zip of summaries and attachment files, one PDF, or JPEG pages.
    enum class Format { Zip, Pdf, Image };

    Format format = Format::Zip;
    bool includePhotos = false;
    bool includeVideos = false;
    bool includeAudios = false;
    bool includeFiles = false;
    bool includeSharedSignature = false;
    bool includeStudentSignatures = false;

    static WorkLogExportAvailability availability(const QList<WorkLogRecord>& records);
    // A zip with everything the records hold.
    static WorkLogExportOptions defaults(const WorkLogExportAvailability& availability);

    bool operator==(const WorkLogExportOptions&) const = default;
};
