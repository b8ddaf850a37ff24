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
#include <initializer_list>
#include <optional>
#include <type_traits>

// The five bookkeeping columns that end a record's row (created_at,
// updated_at, deleted_at, sync_status, sync_version), of the table named
// `alias` in a join; an unknown state reads as `unknownState`.
struct RecordBookkeeping {
    SyncStatus unknownState = SyncStatus::PendingCreate;
    QString alias;
};

// How the rows of one table become one record type, with each column named
// once: the select list and the reading of a row come from the same entries,
// so they can never fall out of step. A field's type says how its column is
// read: text, optional text, whole and real numbers (optional or not), flags,
// stored codes and values made from their text; a column may name the function
// that decodes its text, and one with a rule of its own reads through a
// function. Build one per record type, once, and keep it.
template <typename Record> class RecordColumns {
public:
    // Reads one column (or, for several, the first of them) into the record.
    using Reader = std::function<void(Record& record, const SQLiteRow& row, int column)>;

    // One entry of the select list and how it is read.
    class Column {
    public:
        // A column read as its field's type says; NULL reads as the type's
        // empty value. The field may be one the record inherits.
        template <typename Field, typename Owner>
            requires std::is_base_of_v<Owner, Record>
        Column(const char* name, Field Owner::*field)
            : Column(name, [field](Record& record, const SQLiteRow& row, int index) {
                record.*field = typedValue<Field>(row, index);
            })
        {
        }

        // A column whose NULL (for a stored code, also an unknown code) reads
        // as `ifMissing`.
        template <typename Field, typename Owner>
            requires std::is_base_of_v<Owner, Record>
        Column(const char* name, Field Owner::*field, Field ifMissing)
            : Column(name, [field, ifMissing](Record& record, const SQLiteRow& row, int index) {
                record.*field = valueOr(row, index, ifMissing);
            })
        {
        }

        // A column whose stored text `decode` turns into the field; NULL reads
        // as empty text, or as no text when `decode` takes an optional one.
        template <typename Field, typename Owner, typename Text>
            requires std::is_base_of_v<Owner, Record>
        Column(const char* name, Field Owner::*field, Field (*decode)(const Text&))
            : Column(name, [field, decode](Record& record, const SQLiteRow& row, int index) {
                record.*field = decode(typedValue<Text>(row, index));
            })
        {
        }

        // A column read by the store's own rule; `name` may be any expression.
        Column(const char* name, Reader read)
            : Column(QStringList{QString::fromUtf8(name)}, std::move(read))
        {
        }

        // Several columns read together; `read` gets the index of the first.
        Column(QStringList names, Reader read)
            : names_(std::move(names))
            , read_(std::move(read))
        {
        }

        Column(const RecordBookkeeping& tail)
            : names_(RecordSync::recordTailColumns())
            , read_([state = tail.unknownState](Record& record, const SQLiteRow& row, int index) {
                readRecordTail(row, index, record, state);
            })
        {
            for (QString& name : names_) {
                name.prepend(tail.alias.isEmpty() ? QString() : tail.alias + QLatin1Char('.'));
            }
        }

    private:
        friend class RecordColumns;

        QStringList names_;
        Reader read_;
    };

    // `from` is what the rows are selected from: the table, or a join.
    RecordColumns(const QString& from, std::initializer_list<Column> columns)
        : from_(from)
        , columns_(columns)
    {
    }

    // Every column in order, as a store's upsert names them.
    QStringList columns() const
    {
        QStringList all;
        for (const Column& column : columns_) {
            all.append(column.names_);
        }
        return all;
    }

    // The select list, in order: "local_id, name, …".
    QString selectList() const { return columns().join(QStringLiteral(", ")); }

    // The record of a row selected with selectList().
    Record read(const SQLiteRow& row) const
    {
        Record record;
        int index = 0;
        for (const Column& column : columns_) {
            column.read_(record, row, index);
            index += int(column.names_.size());
        }
        return record;
    }

    Record operator()(const SQLiteRow& row) const { return read(row); }

    // "SELECT <the columns> FROM <from> <rest>"; `rest` holds the WHERE, ORDER
    // BY and LIMIT clauses.
    QString select(const QString& rest) const
    {
        return QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ") + from_ +
               QLatin1Char(' ') + rest;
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
    template <typename Field> static Field typedValue(const SQLiteRow& row, int index)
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
        } else if constexpr (std::is_same_v<Field, std::optional<double>>) {
            return row.isNull(index) ? std::nullopt : std::optional<double>(row.doubleValue(index));
        } else if constexpr (std::is_same_v<Field, bool>) {
            return row.int64(index) != 0;
        } else if constexpr (std::is_same_v<Field, double>) {
            return row.doubleValue(index);
        } else if constexpr (std::is_integral_v<Field>) {
            return static_cast<Field>(row.int64(index));
        } else {
            // A value made from its stored text (a subject, a relation, a kind).
            return Field(row.text(index));
        }
    }

    template <typename Field> static Field valueOr(const SQLiteRow& row, int index, const Field& ifMissing)
    {
        if (row.isNull(index)) {
            return ifMissing;
        }
        if constexpr (std::is_enum_v<Field>) {
            return fromStoredCode<Field>(row.text(index)).value_or(ifMissing);
        } else {
            return typedValue<Field>(row, index);
        }
    }

    QString from_;
    QList<Column> columns_;
};
