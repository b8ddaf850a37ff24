#pragma once

#include <QSet>
#include <QString>

// Entry paths of the work-log archive. Every component is made safe (the nine
// reserved characters and control characters become "-", spaces and dots at
// either end go, at most 255 UTF-8 bytes, never empty, "." or "..") and every
// path unique (ignoring case), with " (2)", " (3)" … before the extension, so that unpacking
// never overwrites one entry with another or writes outside its folder.
class WorkLogZipPaths {
public:
    // One safe component; `standIn` when nothing usable is left.
    static QString safeComponent(const QString& text, const QString& standIn);

    // A record's folder ("name/"), not used before.
    QString takeFolder(const QString& name);
    // The path `folder` + `subfolder` + the safe `fileName` that is still
    // free; taken only by take().
    QString freePath(const QString& folder, const QString& fileName) const;
    void take(const QString& path) { used_.insert(path.toCaseFolded()); }

private:
    // Compared without case, as the teacher's desktop may unpack them.
    QSet<QString> used_;
};
