#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The class's custom student columns as the column preferences and the column
// settings screen see them. The student store, which keeps the columns,
// installs its operations here so that this lower layer does not depend on it.
class CustomColumnSource {
public:
    struct Column {
        QString localId;
        QString title;
    };

    struct Operations {
        // The current class's live custom columns in the store's order; throws on failure.
        std::function<QList<Column>()> list;
        // Creates (no local id) or renames a column; throws a KivoraError with
        // the store's message when the title is refused.
        std::function<Column(const std::optional<QString>& localId, const QString& title)> save;
        // Removes a column with its values; throws on failure.
        std::function<void(const QString& localId)> remove;
    };

    static void install(Operations operations);
    static void uninstall();

    // A failing listing, or none installed, counts as no custom columns.
    static QList<Column> list();
    static Column save(const std::optional<QString>& localId, const QString& title);
    static void remove(const QString& localId);
};
