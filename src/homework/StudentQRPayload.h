#pragma once

#include <QString>
#include <optional>

// The text inside a student's QR code: "kivora.ostrel://s?c=<class id>&u=<student id>".
namespace StudentQRPayload {

struct Hit {
    QString classId;
    QString studentLocalId;

    bool operator==(const Hit&) const = default;
};

// Characters a query value may not hold are percent-encoded; ids made by the
// program never are, so the payload is the plain concatenation.
QString encode(const QString& classId, const QString& studentLocalId);
// The class and student ids of a scanned text, or none when it is no student
// code: scheme and host compared in lower case, item names exactly, values
// percent-decoded and trimmed, the first "c" and "u" items taken.
std::optional<Hit> decode(const QString& text);

} // namespace StudentQRPayload
