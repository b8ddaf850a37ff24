/*
 * Reads the class name and the student names that an export shows. Each has its own catch, so a
 * failure in one leaves the other intact and a store error does not stop the export.
 */
#include "worklog/WorkLogExportRoster.h"

#include "storage/ClassStore.h"
#include "storage/StudentShownName.h"

namespace {

QString currentClassName()
{
    try {
        const QString classId = ClassStore::shared().currentClassId();
        // With no current class the store is not asked to load; that case, a class not found and
        // an exception all end at the fallback below.
        if (const auto schoolClass = classId.isEmpty() ? std::nullopt : ClassStore::shared().load(classId)) {
            return schoolClass->displayName();
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("本班");
}

// A roster that cannot be read leaves the names out of pages and summaries.
QHash<QString, QString> studentNameMap()
{
    QHash<QString, QString> names;
    try {
        names = StudentShownName::ofCurrentClass().namesById();
    } catch (const std::exception&) {
        names.clear();
    }
    return names;
}

} // namespace

WorkLogExportRoster WorkLogExportRoster::current()
{
    return {currentClassName(), studentNameMap()};
}
