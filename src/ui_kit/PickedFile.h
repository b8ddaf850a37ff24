#pragma once

#include <QString>

// A private copy of a file the teacher picked, in the temporary folder. The
// copy is removed when the last holder lets go, so a background import keeps
// its file alive until it is done.
class PickedFile {
public:
    PickedFile(const QString& path, const QString& originalName);
    ~PickedFile();
    PickedFile(const PickedFile&) = delete;
    PickedFile& operator=(const PickedFile&) = delete;

    // The copy (owner-only, 0600).
    const QString& path() const { return path_; }
    // The picked file's own name, for summaries ("成绩单.xlsx").
    const QString& originalName() const { return originalName_; }

private:
    QString path_;
    QString originalName_;
};
