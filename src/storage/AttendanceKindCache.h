#pragma once

#include "storage/AttendanceKindDef.h"

#include <QHash>
#include <QList>
#include <QString>
#include <mutex>
#include <optional>

// The live kind definitions of one class by code. Screens read titles and
// colours from it for every chip they draw, and exports may read it from a
// worker thread, so every access is under one lock, never held while the
// database is queried. A listing read before a write that emptied the cache
// must not fill it with what the write replaced: fill() only takes effect when
// no clear() came between the ticket taken before the read and the fill.
class AttendanceKindCache {
public:
    using Ticket = quint64;

    // Taken before reading the rows that a later fill() stores.
    Ticket ticket() const;
    void fill(Ticket ticket, const QString& ownerClassId, const QList<AttendanceKindDef>& defs);
    void clear();

    bool isFilledFor(const QString& classId) const;
    // The cached definition, only while the cache belongs to that class.
    std::optional<AttendanceKindDef> find(const QString& classId, const QString& code) const;

private:
    mutable std::mutex mutex_;
    std::optional<QString> owner_;
    QHash<QString, AttendanceKindDef> byCode_;
    Ticket generation_ = 0;
};
