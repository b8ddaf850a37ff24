#pragma once

#include "storage/CommentKind.h"

#include <QString>

// One comment about a student, a row of `student_comments`. Comments carry no
// sync bookkeeping.
struct StudentComment {
    QString localId;
    QString ownerUserId;
    QString studentLocalId;
    CommentKind kind = CommentKind::TermEnd;
    QString title;
    QString body;
    // "manual", "auto" or "import".
    QString source;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
};
