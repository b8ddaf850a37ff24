#pragma once

#include "homework/HomeworkAssignment.h"
#include "homework/HomeworkCheck.h"

#include <QString>

template <typename Record> class RecordColumns;

// The columns (each named once, in table order) and upserts of the two
// homework tables.
namespace HomeworkRows {

const RecordColumns<HomeworkAssignment>& assignmentTable();
const RecordColumns<HomeworkCheck>& checkTable();

// Inserts the row or, on an existing local_id, updates everything but the
// owner and the creation time.
void upsertAssignment(const HomeworkAssignment& assignment);
void upsertCheck(const HomeworkCheck& check);

} // namespace HomeworkRows
