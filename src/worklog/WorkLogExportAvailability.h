#pragma once

// What a set of work-log records holds at all, so the export options offer
// only what there is.
struct WorkLogExportAvailability {
    bool hasPhotos = false;
    bool hasVideos = false;
    bool hasAudios = false;
    bool hasFiles = false;
    bool hasSharedSignature = false;
    bool hasStudentSignatures = false;

    bool operator==(const WorkLogExportAvailability&) const = default;
};
