#pragma once

#include <QString>
#include <optional>

// Work that runs off the main thread keeps the class the teacher confirmed it
// for: while a PinnedClass lives, ClassStore::currentClassId() on the thread
// that made it gives that class, whatever the current class becomes meanwhile.
class PinnedClass {
public:
    explicit PinnedClass(const QString& classId);
    ~PinnedClass();

    PinnedClass(const PinnedClass&) = delete;
    PinnedClass& operator=(const PinnedClass&) = delete;

    // The class pinned on the calling thread, if any.
    static std::optional<QString> current();

private:
    std::optional<QString> previous_;
};
