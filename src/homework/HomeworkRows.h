#pragma once

#include "homework/HomeworkAssignment.h"
#include "homework/HomeworkCheck.h"

#include <QString>

class SQLiteRow;

// The columns, row readers and upserts of the two homework tables.
namespace HomeworkRows {

// The eleven columns of each table, in table order, for a SELECT list.
QString assignmentColumns();
QString checkColumns();

HomeworkAssignment mapAssignment(const SQLiteRow& row);
HomeworkCheck mapCheck(const SQLiteRow& row);

// Inserts the row or, on an existing local_id, updates everything but the
// owner and the creation time.
void upsertAssignment(const HomeworkAssignment& assignment);
void upsertCheck(const HomeworkCheck& check);

} // namespace HomeworkRows
