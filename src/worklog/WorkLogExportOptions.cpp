/*
 * Works out what a set of records holds and turns that into the starting choice for an export.
 * availability folds the records into flags, and defaults copies each flag into its include
 * option.
 */
#include "worklog/WorkLogExportOptions.h"

#include "worklog/WorkLogRecord.h"

WorkLogExportAvailability WorkLogExportOptions::availability(const QList<WorkLogRecord>& records)
{
    WorkLogExportAvailability found;
    // A flag that is true stays true, and || then skips further counting. An empty list leaves
    // them all false.
    for (const WorkLogRecord& record : records) {
        found.hasPhotos = found.hasPhotos || record.count(WorkLogMediaKind::Photo) > 0;
        found.hasVideos = found.hasVideos || record.count(WorkLogMediaKind::Video) > 0;
        found.hasAudios = found.hasAudios || record.count(WorkLogMediaKind::Audio) > 0;
        found.hasFiles = found.hasFiles || record.count(WorkLogMediaKind::File) > 0;
        found.hasSharedSignature = found.hasSharedSignature || record.signaturePath.has_value();
        found.hasStudentSignatures = found.hasStudentSignatures || !record.studentSignatures.isEmpty();
    }
    return found;
}

WorkLogExportOptions WorkLogExportOptions::defaults(const WorkLogExportAvailability& availability)
{
    // Filled by position: the order must follow the fields of WorkLogExportOptions. Six of them
    // are bool, so a swapped pair would still compile.
    return {Format::Zip,
            availability.hasPhotos,
            availability.hasVideos,
            availability.hasAudios,
            availability.hasFiles,
            availability.hasSharedSignature,
            availability.hasStudentSignatures};
}
