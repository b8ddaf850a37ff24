#pragma once

#include "storage/RecordSync.h"

// A record made now: a fresh id, created and last changed now; every other
// field at its default for the caller to fill.
template <typename Record>
Record freshRecord()
{
    Record record;
    record.localId = RecordSync::newLocalId();
    record.madeAt(RecordSync::nowMs());
    return record;
}
