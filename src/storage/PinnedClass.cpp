/*
 * Holds one optional class id per thread; each pin restores the value before it, so nested pins
 * must end in reverse order.
 */
#include "storage/PinnedClass.h"

namespace {

thread_local std::optional<QString> pinnedClassId;

} // namespace

PinnedClass::PinnedClass(const QString& classId)
    : previous_(pinnedClassId)
{
    pinnedClassId = classId;
}

PinnedClass::~PinnedClass()
{
    pinnedClassId = previous_;
}

std::optional<QString> PinnedClass::current()
{
    return pinnedClassId;
}
