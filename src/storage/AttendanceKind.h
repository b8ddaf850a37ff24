#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QList>
#include <QString>

class QColor;

// The kind of an abnormal attendance day, identified by its code: one of the
// five built-in codes or a class's own code. Any text is accepted as a code.
struct AttendanceKind {
    QString rawValue;

    struct PaletteColor {
        QString name;
        quint32 hex;
    };

    static AttendanceKind late() { return {QStringLiteral("late")}; }
    static AttendanceKind leaveEarly() { return {QStringLiteral("leave_early")}; }
    static AttendanceKind sickLeave() { return {QStringLiteral("sick_leave")}; }
    static AttendanceKind personalLeave() { return {QStringLiteral("personal_leave")}; }
    static AttendanceKind absent() { return {QStringLiteral("absent")}; }

    // The five built-in kinds; their positions are their order numbers.
    static const QList<AttendanceKind>& builtins();
    // The colours offered when the teacher colours a kind.
    static const QList<PaletteColor>& palette();
    // The built-in title; any other code is shown as the code itself.
    static QString builtinTitle(const AttendanceKind& kind);
    // 0xRRGGBB; grey for codes that are not built in.
    static quint32 builtinColorHex(const AttendanceKind& kind);

    // The current class's definition of the kind, or the built-in look when
    // the class no longer defines it; "已删除的类型" for a code of neither.
    QColor tintColor() const;
    QString displayTitle() const;
    // Neither defined by the current class nor built in: a deleted own kind
    // whose marks are kept.
    bool isDeleted() const;

    // Encoded as its code alone.
    QJsonValue toJson() const { return QJsonValue(rawValue); }
    static AttendanceKind fromJson(const QJsonValue& json) { return {json.toString()}; }

    bool operator==(const AttendanceKind& other) const = default;
};

inline size_t qHash(const AttendanceKind& kind, size_t seed = 0)
{
    return ::qHash(kind.rawValue, seed);
}
