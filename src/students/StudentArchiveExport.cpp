/*
 * Formats stored student values as the text an archive shows: placeholders for blanks, titles for
 * enum values, labelled guardian rows and one-line summaries of attendance, behaviour and scores.
 * The functions keep no state between calls and work on the records passed in, so they can be
 * called in any order. The attendance summary alone goes back to the student store, for the order
 * of the kinds, and has a fallback when that read throws.
 */
#include "students/StudentArchiveExport.h"

#include "storage/AttendanceKind.h"
#include "storage/AttendanceRecord.h"
#include "storage/BehaviorRecord.h"
#include "storage/GuardianRecord.h"
#include "storage/GuardianRelationCatalog.h"
#include "storage/HealthRecord.h"
#include "storage/ResidenceRecord.h"
#include "storage/ScoreFormat.h"
#include "storage/StudentProfile.h"
#include "storage/StoredCodes.h"
#include "storage/StudentStore.h"

#include <QStringList>
#include <cmath>

namespace StudentArchiveExport {

namespace {

const QString kPartSeparator = QStringLiteral("  ·  ");

} // namespace

QString display(const std::optional<QString>& value)
{
    // An absent value becomes an empty string first, so absent, empty and all-blank input share
    // the one check below.
    const QString trimmed = value.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("未填写") : trimmed;
}

QString genderTitle(Gender gender)
{
    return gender == Gender::Female ? QStringLiteral("女") : QStringLiteral("男");
}

QString familySituationsText(const QList<FamilySituation>& situations)
{
    QStringList titles;
    for (FamilySituation situation : situations) {
        titles << storedTitle(situation);
    }
    return titles.isEmpty() ? QStringLiteral("未标注") : titles.join(QStringLiteral("、"));
}

QString syncStatusTitle(SyncStatus status)
{
    switch (status) {
    case SyncStatus::PendingCreate:
        return QStringLiteral("待上传");
    case SyncStatus::PendingUpdate:
        return QStringLiteral("待更新");
    case SyncStatus::PendingDelete:
        return QStringLiteral("待删除");
    // Leaves the switch so that the last return also covers a value outside the enumerators;
    // without a default case the compiler can still warn about a new one.
    case SyncStatus::Synced:
        break;
    }
    return QStringLiteral("已同步");
}

QString commentSourceTitle(const QString& source)
{
    if (source == QLatin1String("auto")) {
        return QStringLiteral("按学情生成");
    }
    if (source == QLatin1String("import")) {
        return QStringLiteral("表格导入");
    }
    return QStringLiteral("手工填写");
}

QString signedDelta(qint64 delta)
{
    // QString::number brings its own minus sign, so just the plus has to be added: 3 gives "+3", 0
    // gives "0" and -2 gives "-2".
    return delta > 0 ? QStringLiteral("+%1").arg(delta) : QString::number(delta);
}

QList<Row> guardianRows(const QList<GuardianRecord>& guardians)
{
    QList<Row> rows;
    // With two guardians the name labels end in 1 and 2, but the phone and type labels stay alike,
    // so the three rows of a guardian must stay together.
    const bool numbered = guardians.size() > 1;
    for (int i = 0; i < guardians.size(); ++i) {
        const GuardianRecord& guardian = guardians.at(i);
        const QString nameLabel = numbered ? QStringLiteral("家长姓名%1").arg(i + 1) : QStringLiteral("家长姓名");
        rows << Row{nameLabel, guardian.name} << Row{QStringLiteral("联系电话"), guardian.phone}
             << Row{QStringLiteral("监护人类型"), GuardianRelationCatalog::title(guardian.relation.rawValue())};
    }
    return rows;
}

QString attendanceSummary(const QList<AttendanceRecord>& marks)
{
    QHash<QString, int> counts;
    QList<AttendanceKind> counted;
    for (const AttendanceRecord& mark : marks) {
        // The post-increment yields the count before this mark, so a kind is noted at its first
        // appearance: marks A, B, A leave counted as A, B with counts 2 and 1.
        if (counts[mark.kind.rawValue]++ == 0) {
            counted << mark.kind;
        }
    }
    QList<AttendanceKind> order;
    try {
        order = StudentStore::shared().attendanceKindOrder(marks);
    } catch (const std::exception&) {
        // Order of first appearance stands in for the class's order, so a failed store read
        // changes the sequence but loses no count.
        order = counted;
    }
    QStringList parts;
    for (const AttendanceKind& kind : order) {
        // Kinds the class defines but nobody was marked with are skipped; value() looks them up
        // without inserting a zero entry.
        if (const int count = counts.value(kind.rawValue); count > 0) {
            parts << kind.displayTitle() + QLatin1Char(' ') + QString::number(count);
        }
    }
    return QStringLiteral("累计 %1 次：").arg(marks.size()) + parts.join(kPartSeparator);
}

QString behaviorTotals(const QList<BehaviorRecord>& records)
{
    qsizetype positive = 0;
    for (const BehaviorRecord& record : records) {
        positive += behaviorKindIsPositive(record.kind) ? 1 : 0;
    }
    // Whatever is not positive counts as 待关注, so the last two numbers always add up to the first.
    return QStringLiteral("共 %1 条  ·  正向 %2  ·  待关注 %3")
        .arg(records.size())
        .arg(positive)
        .arg(records.size() - positive);
}

QString behaviorKindCounts(const QList<BehaviorRecord>& records)
{
    QStringList parts;
    for (BehaviorKind kind : allCases<BehaviorKind>()) {
        // Counting per kind, rather than walking the records once, is what gives the fixed order;
        // an empty list ends as an empty string.
        const auto count = std::count_if(records.cbegin(), records.cend(),
                                         [kind](const BehaviorRecord& record) { return record.kind == kind; });
        if (count > 0) {
            parts << behaviorKindTitle(kind) + QLatin1Char(' ') + QString::number(count);
        }
    }
    return parts.join(kPartSeparator);
}

QString scoreChange(const std::optional<double>& latest, const std::optional<double>& previous)
{
    if (!latest || !previous) {
        return {};
    }
    const double change = *latest - *previous;
    // The arrow carries the sign, so the number is shown without one: 88.5 after 90 is a change of
    // -1.5, shown as ↓ and the format of 1.5.
    return QStringLiteral("  ·  较上次 ") + (change >= 0 ? QStringLiteral("↑") : QStringLiteral("↓")) +
           ScoreFormat::display(std::fabs(change));
}

} // namespace StudentArchiveExport
