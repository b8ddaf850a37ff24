/*
 * Turns countdown records into the texts and colours of list rows. setRecords brings in the
 * records with their shown titles, and recordData then answers one role at a time, counting the
 * days afresh on each call, so a row follows the current date whenever it is read again.
 */
#include "countdowns/CountdownListModel.h"

#include "storage/StudentDateFormat.h"
#include "ui_kit/AppTheme.h"

#include <QColor>

CountdownListModel::CountdownListModel(QObject* parent)
    : RecordRowsModel(parent)
{
}

QString CountdownListModel::metaText(const CountdownRecord& record)
{
    QStringList parts{countdownKindTitle(record.kind), StudentDateFormat::shortForm(record.targetDate)};
    if (record.repeatsYearly) {
        parts << QStringLiteral("每年");
    }
    parts << record.statusText();
    return parts.join(QStringLiteral("  ·  "));
}

void CountdownListModel::setRecords(const QList<CountdownRecord>& records,
                                    const QHash<QString, QString>& titles)
{
    // The titles are replaced before the reset, so rows read again because of it find the titles
    // that belong to them.
    titles_ = titles;
    resetRecords(records);
}

QVariant CountdownListModel::recordData(const CountdownRecord& record, int, int role) const
{
    // A date that cannot be read counts no days: a grey dash, its meta line says why.
    const std::optional<qint64> remaining = record.daysRemaining();
    // An unreadable date also becomes 0 here, so the roles below must check `remaining` before
    // they take 0 for today.
    const qint64 days = remaining.value_or(0);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return titles_.value(record.localId, record.title);
    case DaysTextRole:
        return !remaining  ? QStringLiteral("—")
               : days == 0 ? QStringLiteral("今")
                           : QString::number(std::abs(days));
    case DaysColorRole:
        // The kind's tint marks days ahead, grey marks passed or unreadable ones, and red is left
        // for today.
        return days > 0
                   ? countdownKindTint(record.kind)
                   : (days < 0 || !remaining ? AppTheme::Colors::subtitle().color() : QColor(220, 38, 38));
    case UnitTextRole:
        return !remaining ? QString()
               : days > 0 ? QStringLiteral("天后")
               : days < 0 ? QStringLiteral("天前")
                          : QStringLiteral("天");
    case MetaTextRole:
        return metaText(record);
    case PinTextRole:
        return record.pinned ? QStringLiteral("置顶") : QString();
    default:
        return {};
    }
}
