#pragma once

#include "storage/StoredKind.h"

// One kind of the to-do catalogue: a built-in code or "c_" and 12 hex digits
// as its id.
using TodoKindItem = StoredKind;
