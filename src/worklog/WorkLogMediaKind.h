#pragma once

#include "storage/StoredCodes.h"

// What an attachment holds: a photo, a video, a voice memo or any other file.
enum class WorkLogMediaKind { Photo, Video, Audio, File };

template <>
struct StoredCodes<WorkLogMediaKind> {
    static constexpr std::pair<WorkLogMediaKind, const char*> table[] = {
        {WorkLogMediaKind::Photo, "photo"},
        {WorkLogMediaKind::Video, "video"},
        {WorkLogMediaKind::Audio, "audio"},
        {WorkLogMediaKind::File, "file"},
    };
};
