#pragma once

#include <QString>
#include <optional>

struct StudentAggregate;

// The checks a student passes before anything is written.
namespace StudentValidation {

// The message of the first failed check, or nothing when the student may be saved.
std::optional<QString> firstProblem(const StudentAggregate& aggregate);

// Throws StudentStoreError::invalid with the message of the first failed check.
void validate(const StudentAggregate& aggregate);

} // namespace StudentValidation
