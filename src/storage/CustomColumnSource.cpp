/*
 * Forwards custom column requests to operations installed at run time, with one mutex guarding the
 * installed set. Each call works on its own copy of the operations. Listing turns a failure into
 * an empty list, while saving and removing let it reach the caller.
 */
#include "storage/CustomColumnSource.h"

#include "platform/KivoraError.h"

#include <mutex>

namespace {

std::mutex& operationsMutex()
{
    static std::mutex mutex;
    return mutex;
}

CustomColumnSource::Operations& installedOperations()
{
    static CustomColumnSource::Operations operations;
    return operations;
}

// Copies under the lock so that the callbacks run without it; a callback may then call install()
// without deadlocking.
CustomColumnSource::Operations currentOperations()
{
    std::lock_guard lock(operationsMutex());
    return installedOperations();
}

KivoraError unavailable()
{
    return KivoraError(QStringLiteral("操作失败，请稍后重试"));
}

} // namespace

void CustomColumnSource::install(Operations operations)
{
    std::lock_guard lock(operationsMutex());
    installedOperations() = std::move(operations);
}

void CustomColumnSource::uninstall()
{
    // Empty functions replace the old ones, so list() returns nothing and save() and remove()
    // throw.
    install({});
}

QList<CustomColumnSource::Column> CustomColumnSource::list()
{
    const Operations operations = currentOperations();
    if (!operations.list) {
        return {};
    }
    try {
        return operations.list();
    } catch (const std::exception&) {
        return {};
    }
}

CustomColumnSource::Column CustomColumnSource::save(const std::optional<QString>& localId,
                                                    const QString& title)
{
    const Operations operations = currentOperations();
    if (!operations.save) {
        throw unavailable();
    }
    return operations.save(localId, title);
}

void CustomColumnSource::remove(const QString& localId)
{
    const Operations operations = currentOperations();
    if (!operations.remove) {
        throw unavailable();
    }
    operations.remove(localId);
}
