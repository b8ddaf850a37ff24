/*
 * Looks up the current class for printing and turns a missing class or a std::exception into a
 * fixed fallback text.
 */
#include "homework/CurrentClassName.h"

#include "storage/ClassStore.h"

namespace CurrentClassName {

QString printed()
{
    try {
        const auto schoolClass = ClassStore::shared().load(ClassStore::shared().currentClassId());
        if (schoolClass) {
            return schoolClass->displayName();
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("本班");
}

} // namespace CurrentClassName
