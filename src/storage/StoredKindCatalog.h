#pragma once

#include "platform/NotificationCenter.h"
#include "storage/StoredKind.h"
#include "storage/StoredKindList.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// A teacher's kind list (to-do kinds, work-log kinds) kept in the user
// defaults: the stored list, or the built-in one when nothing usable is
// stored, so it is never empty. `Kinds` says what differs:
//   static const QString storageKey, didChange;  where the list is kept, what is posted
//   static QList<StoredKind> builtIn();          the built-in kinds, "other" among them
//   static const QList<quint32>& palette();      the colours of added kinds in turn
//   static QString newId();                      a fresh id for an added kind
//   static void saved();                         what else a save announces
template <typename Kinds>
struct StoredKindCatalog {
    static QList<StoredKind> all()
    {
        const std::optional<QList<StoredKind>> stored = StoredKindList::read<StoredKind>(Kinds::storageKey);
        return stored && !stored->isEmpty() ? *stored : Kinds::builtIn();
    }

    // The listed kind of `id`.
    static std::optional<StoredKind> item(const QString& id) { return find(all(), id); }

    // The list's title of `id`; else the built-in one of that id; else "其他".
    static QString title(const QString& id) { return known(id).title; }
    // The list's colour of `id`; else the built-in one of that id; else other's.
    static quint32 tintHex(const QString& id) { return known(id).colorHex; }
    static QColor tint(const QString& id) { return QColor::fromRgb(QRgb(tintHex(id) & 0xFFFFFF)); }

    // The id of the first kind titled exactly `title`; else "other".
    static QString idForTitle(const QString& title)
    {
        for (const StoredKind& kind : all()) {
            if (kind.title == title) {
                return kind.id;
            }
        }
        return QStringLiteral("other");
    }

    // Trims ids and titles, drops blank ones and repeated ids (the first wins),
    // stores the rest (the built-in list when none is left), then announces it.
    static void save(const QList<StoredKind>& items)
    {
        QList<StoredKind> kept = StoredKindList::cleaned(items);
        StoredKindList::write(Kinds::storageKey, kept.isEmpty() ? Kinds::builtIn() : kept);
        NotificationCenter::shared().post(Kinds::didChange);
        Kinds::saved();
    }

    // A new kind the teacher adds: a fresh id and the palette colour that
    // follows the current list's length.
    static StoredKind newItem(const QString& title)
    {
        const QList<quint32>& colors = Kinds::palette();
        return {Kinds::newId(), title, colors.at(all().size() % colors.size())};
    }

private:
    static std::optional<StoredKind> find(const QList<StoredKind>& kinds, const QString& id)
    {
        for (const StoredKind& kind : kinds) {
            if (kind.id == id) {
                return kind;
            }
        }
        return std::nullopt;
    }

    static StoredKind known(const QString& id)
    {
        if (const std::optional<StoredKind> kind = item(id)) {
            return *kind;
        }
        const QList<StoredKind> builtIn = Kinds::builtIn();
        return find(builtIn, id).value_or(find(builtIn, QStringLiteral("other")).value_or(StoredKind{}));
    }
};
