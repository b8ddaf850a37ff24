#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct StudentListItem;

// A list of student ids kept in one text column: the ids joined with ",".
// An empty list is kept as NULL, never as an empty text.
namespace LinkedStudentIds {

QStringList parse(const std::optional<QString>& stored);
std::optional<QString> encode(const QStringList& ids);
// The known students' names joined with "、"; nothing when none is known.
std::optional<QString> names(const std::optional<QString>& stored, const QHash<QString, QString>& nameById);
// The known students' numbers joined with "、"; the empty text when none is known.
QString nos(const std::optional<QString>& stored, const QHash<QString, StudentListItem>& students);
// How many different ids the stored lists hold together.
int uniqueCount(const QList<std::optional<QString>>& storedLists);

} // namespace LinkedStudentIds
