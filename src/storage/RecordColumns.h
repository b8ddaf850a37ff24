#pragma once

#include "storage/RecordSyncFields.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SQLiteRow.h"
#include "storage/StoredCodes.h"
#include "storage/SyncStatus.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <type_traits>

// How the rows of one table become one record type, with each column named
// once: the select list and the reading of a row come from the same entries,
// so they can never fall out of step. A field's type says how its column is
// read (text, optional text, a whole number, an optional whole number, a real
// number, a flag, a stored code); a column with a rule of its own reads
// through a function. Build one table per record, once, and keep it.
template <typename Record>
class RecordColumns {
public:
    using Reader = std::function<void(Record& record, const SQLiteRow& row, int column)>;

    // `from` is what the rows are selected from: the table, or a join.
    explicit RecordColumns(const QString& from = QString())
        : from_(from)
    {
    }

    // A column read as its field's type says.
    template <typename Field>
    RecordColumns& add(const QString& column, Field Record::*field)
    {
        return custom(column, [field](Record& record, const SQLiteRow& row, int index) {
            record.*field = typedValue<Field>(row, index);
        });
    }

    // A column of stored codes; NULL or an unknown code reads as `unknown`.
    template <typename E>
    RecordColumns& code(const QString& column, E Record::*field, E unknown)
    {
        return custom(column, [field, unknown](Record& record, const SQLiteRow& row, int index) {
            const std::optional<QString> text = row.optionalText(index);
            record.*field = text ? fromStoredCode<E>(*text).value_or(unknown) : unknown;
        });
    }

    // A column read by the store's own rule. `column` may be any expression
    // of the select list.
    RecordColumns& custom(const QString& column, Reader read) { return custom(QStringList{column}, std::move(read)); }
    // Several columns read together; `read` gets the index of the first.
    RecordColumns& custom(const QStringList& columns, Reader read)
    {
        entries_.append({columns, std::move(read)});
        return *this;
    }

    // The five bookkeeping columns that end a record's row (created_at,
    // updated_at, deleted_at, sync_status, sync_version), of the table named
    // `alias` in a join; an unknown state reads as `unknownState`.
    RecordColumns& bookkeeping(SyncStatus unknownState = SyncStatus::PendingCreate, const QString& alias = QString())
    {
        QStringList columns = RecordSync::recordTailColumns();
        if (!alias.isEmpty()) {
            for (QString& column : columns) {
                column.prepend(alias + QLatin1Char('.'));
            }
        }
        return custom(columns, [unknownState](Record& record, const SQLiteRow& row, int index) {
            readRecordTail(row, index, record, unknownState);
        });
    }

    // Every column in order, as a store's upsert names them.
    QStringList columns() const
    {
        QStringList all;
        for (const Entry& entry : entries_) {
            all.append(entry.columns);
        }
        return all;
    }

    // The select list, in order: "local_id, name, …".
    QString selectList() const { return columns().join(QStringLiteral(", ")); }

    // The record of a row selected with selectList(), from its first column on.
    Record read(const SQLiteRow& row, int first = 0) const
    {
        Record record;
        int index = first;
        for (const Entry& entry : entries_) {
            entry.read(record, row, index);
            index += int(entry.columns.size());
        }
        return record;
    }

    Record operator()(const SQLiteRow& row) const { return read(row); }

    // "SELECT <the columns> FROM <from> <rest>"; `rest` holds the WHERE, ORDER
    // BY and LIMIT clauses.
    QString select(const QString& rest) const
    {
        return QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ") + from_ + QLatin1Char(' ') + rest;
    }

    // The records of select(rest), values bound from `binds`.
    QList<Record> list(const QString& rest, const SQLiteBinds& binds) const
    {
        return SQLiteDatabase::shared().query(select(rest), binds, *this);
    }

    // The first record of select(rest), if any.
    std::optional<Record> first(const QString& rest, const SQLiteBinds& binds) const
    {
        const QList<Record> rows = list(rest, binds);
        return rows.isEmpty() ? std::nullopt : std::optional<Record>(rows.first());
    }

private:
    struct Entry {
        QStringList columns;
        Reader read;
    };

    template <typename Field>
    static Field typedValue(const SQLiteRow& row, int index)
    {
        if constexpr (std::is_same_v<Field, QString>) {
            return row.text(index);
        } else if constexpr (std::is_same_v<Field, std::optional<QString>>) {
            return row.optionalText(index);
        } else if constexpr (std::is_same_v<Field, std::optional<qint64>>) {
            return row.optionalInt64(index);
        } else if constexpr (std::is_same_v<Field, std::optional<int>>) {
            const std::optional<qint64> value = row.optionalInt64(index);
            return value ? std::optional<int>(int(*value)) : std::nullopt;
        } else if constexpr (std::is_same_v<Field, bool>) {
            return row.int64(index) != 0;
        } else if constexpr (std::is_same_v<Field, double>) {
            return row.doubleValue(index);
        } else if constexpr (std::is_same_v<Field, std::optional<double>>) {
            return row.isNull(index) ? std::nullopt : std::optional<double>(row.doubleValue(index));
        } else if constexpr (std::is_integral_v<Field>) {
            return static_cast<Field>(row.int64(index));
        } else {
            static_assert(std::is_integral_v<Field>, "no typed reading for this field; use code() or custom()");
        }
    }

    QString from_;
    QList<Entry> entries_;
};
