#pragma once

#include "students/StudentArchiveExport.h"

#include <QList>

struct StudentAggregate;
struct StudentCustomField;
struct StudentListItem;
struct HealthRecord;
struct ResidenceRecord;

// The labelled rows of the archive page's four information cards.
namespace StudentArchiveRows {

using Row = StudentArchiveExport::Row;

// "1. 学生基础信息": the profile, then the class's own columns in order.
QList<Row> basic(const StudentAggregate& student, const QList<StudentCustomField>& fields);
// "2. 家庭信息".
QList<Row> family(const StudentAggregate& student);
// "3. 健康基础信息".
QList<Row> health(const HealthRecord& health);
// "4. 住宿信息".
QList<Row> residence(const ResidenceRecord& residence);

// The student's own live value of a custom column as stored.
std::optional<QString> customValue(const StudentAggregate& student, const QString& fieldLocalId);
// The roster row of a loaded student, with the primary guardian.
StudentListItem listItem(const StudentAggregate& student);

} // namespace StudentArchiveRows
