/*
 * Reads and writes the sections chosen for a student's archive export as a list of raw enum
 * numbers in the user defaults. What save stores, selected checks element by element before
 * turning it back into a set. A missing entry selects every section, while an entry of the wrong
 * shape selects none.
 */
#include "storage/StudentArchiveExportPref.h"

#include "platform/UserDefaults.h"

#include <QVariant>
#include <cmath>
#include <optional>

const QString StudentArchiveExportPref::key = QStringLiteral("kivora.student.archive.sections");

namespace {

// One more than the highest raw value, Residence = 7. The values must stay gapless from 0, since
// selected casts each number below this count.
constexpr int sectionCount = 8;

// Integral numbers only: 3 and 3.0 are integers, 2.5, texts and flags are not.
std::optional<qint64> integerOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        const double d = value.toDouble();
        // 2.5 fails because trunc gives 2. The bound keeps the cast within the range of qint64.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e15) {
            return static_cast<qint64>(d);
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::set<StudentExportSection> StudentArchiveExportPref::selected()
{
    const QVariant stored = UserDefaults::standard().value(key);
    std::set<StudentExportSection> sections;
    if (!stored.isValid()) {
        for (int raw = 0; raw < sectionCount; ++raw) {
            sections.insert(static_cast<StudentExportSection>(raw));
        }
        return sections;
    }
    if (stored.typeId() != QMetaType::QVariantList) {
        return sections;
    }
    std::set<StudentExportSection> kept;
    for (const QVariant& element : stored.toList()) {
        const std::optional<qint64> raw = integerOf(element);
        if (!raw) {
            // One non-integer element discards what was already kept: [0, "x"] selects nothing,
            // whereas [0, 9] still selects section 0.
            return {};
        }
        if (*raw >= 0 && *raw < sectionCount) {
            kept.insert(static_cast<StudentExportSection>(*raw));
        }
    }
    return kept;
}

void StudentArchiveExportPref::save(const std::set<StudentExportSection>& sections)
{
    QVariantList raw;
    for (StudentExportSection section : sections) {
        raw << static_cast<int>(section);
    }
    UserDefaults::standard().setValue(key, raw);
}
