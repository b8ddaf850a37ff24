#pragma once

#include <QString>

// An exclusive lock on a file, held from tryLock() until unlock() or the end
// of the object. The system drops it when its process ends in any way, a kill
// included, so no lock outlives its holder and none needs to be found stale.
// Another FileLock on the same file, in this process or in another, cannot
// take it meanwhile. The file is there while the lock is held and goes with
// unlock(); one a killed holder left is taken over by the next.
class FileLock {
public:
    enum class Result {
        Taken,
        // Another holder has it.
        Held,
        // The file cannot be made or opened here (a folder without write
        // access, a file system without locks).
        Unavailable,
    };

    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Makes the file (owner-only) when missing; never waits for a holder.
    Result tryLock();
    void unlock();
    bool isLocked() const { return descriptor_ >= 0; }

private:
    QString path_;
    int descriptor_ = -1;
};
