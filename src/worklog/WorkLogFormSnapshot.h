#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// Everything the teacher can change in the work-log editor, taken from the
// form with texts trimmed, so that an edit is unsaved exactly when the
// snapshot differs from the one taken after the last load or save.
struct WorkLogFormSnapshot {
    QString kindRaw;
    QString occurDate;
    QString title;
    QString body;
    QString place;
    QString durationText;
    QString studentIds;
    QStringList attachmentIds;
    std::optional<QString> signaturePath;
    QMap<QString, QString> studentSignatures;

    bool operator==(const WorkLogFormSnapshot&) const = default;
};
