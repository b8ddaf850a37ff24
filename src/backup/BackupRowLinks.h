#pragma once

#include "backup/BackupTableRestore.h"
#include "storage/SQLiteValue.h"
#include "storage/StudentLinkColumns.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// How the rows of one table of a package hang together with the rest: no two
// of its rows share a key (the later would silently take the earlier's
// place), and a row linked through the database's declared links (a mark's
// exam) or through a column that names a student (StudentLinkColumns) to a
// row the restore left out (in a merge, a student whose number a local
// student has) is left out with it. A row that names several students (a
// to-do, a work log) loses only the left-out ones, and goes when it named no
// other. A row whose parent the package lacks is restored as it is.
class BackupRowLinks {
public:
    // The keys of the rows a restore left out, by table.
    using LeftOut = QHash<QString, QSet<QString>>;

    // For `table`, whose primary key is `keyColumns`; made once the tables it
    // links to are written.
    BackupRowLinks(const QString& table, QStringList keyColumns, const LeftOut& leftOut);

    struct Finding {
        // Why the package cannot be restored, and the column that says so.
        std::optional<std::pair<BackupTableRestore::ValueFault, QString>> fault;
        bool leaveOut = false;
    };
    // The row given by the columns it fills and their bound values; a list
    // of students loses the left-out ones in `values`.
    Finding check(const QStringList& columns, SQLiteBinds& values);

    // The row's key, as LeftOut keeps it.
    QString keyOf(const QStringList& columns, const SQLiteBinds& values) const;

    // Whether the row that a unique index other than the key (a class's
    // student numbers) found the row colliding with came from the package,
    // not from the local data. `indexColumns` are the index's columns.
    bool collidesWithPackageRow(const QStringList& indexColumns, const QStringList& columns,
                                const SQLiteBinds& values) const;

private:
    struct Link {
        QString column;
        QString parent;
    };

    bool sawKey(const QString& key) const;
    // Whether the row goes with a left-out student; drops those of its lists.
    bool followsLeftOutStudents(const QStringList& columns, SQLiteBinds& values) const;

    QString table_;
    QStringList keyColumns_;
    QList<Link> links_;
    QList<StudentLinkColumns::Column> studentLinks_;
    const LeftOut& leftOut_;
    QSet<std::pair<size_t, size_t>> seenKeys_;
};
