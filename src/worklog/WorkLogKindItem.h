#pragma once

#include "storage/StoredKind.h"

// One kind of the work-log list: a built-in id or "w_" and 12 hex digits as
// its id.
using WorkLogKindItem = StoredKind;
