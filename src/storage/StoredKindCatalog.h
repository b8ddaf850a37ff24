#pragma once

#include "platform/NotificationCenter.h"
#include "storage/StoredKind.h"
#include "storage/StoredKindList.h"
#include "storage/TextCleanup.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// A teacher's kind list (to-do kinds, work-log kinds) kept in the user
// defaults: the stored list, or the built-in one when nothing usable is
// stored, so it is never empty. `Kinds` says what differs:
//   using BuiltIn = BuiltInKinds<…>;                     the built-in kinds, "other" among them
//   static const QString storageKey, didChange, idPrefix;  where the list is kept, what is
//                                                        posted, what starts an added kind's id
//   static const QList<quint32>& palette();              the colours of added kinds in turn
//   static void saved();                                 what else a save announces
template <typename Kinds>
struct StoredKindCatalog {
    static QList<StoredKind> all()
    {
        const std::optional<QList<StoredKind>> stored = StoredKindList::read<StoredKind>(Kinds::storageKey);
        return stored && !stored->isEmpty() ? *stored : builtIn();
    }

    // The built-in kinds in order.
    static QList<StoredKind> builtIn() { return Kinds::BuiltIn::storedKinds(); }
    static bool isBuiltIn(const QString& id) { return Kinds::BuiltIn::fromRawValue(id).has_value(); }

    // The listed kind of `id`.
    static std::optional<StoredKind> item(const QString& id) { return find(all(), id); }

    // The list's title of `id`; else the built-in one of that id; else "其他".
    static QString title(const QString& id) { return known(id).title; }
    // The list's colour of `id`; else the built-in one of that id; else other's.
    static quint32 tintHex(const QString& id) { return known(id).colorHex; }
    static QColor tint(const QString& id) { return QColor::fromRgb(QRgb(tintHex(id) & 0xFFFFFF)); }

    // The id of the first kind titled `title`, both compared as the stores
    // keep names (TextCleanup::cleanedName); else "other".
    static QString idForTitle(const QString& title)
    {
        const QString wanted = TextCleanup::cleanedName(title);
        for (const StoredKind& kind : all()) {
            if (TextCleanup::cleanedName(kind.title) == wanted) {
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
        StoredKindList::write(Kinds::storageKey, kept.isEmpty() ? builtIn() : kept);
        NotificationCenter::shared().post(Kinds::didChange);
        Kinds::saved();
    }

    // A new kind the teacher adds: the id prefix and 12 fresh hexadecimal
    // digits, and the palette colour that follows the current list's length.
    static StoredKind newItem(const QString& title)
    {
        const QList<quint32>& colors = Kinds::palette();
        return {Kinds::idPrefix + QUuid::createUuid().toString(QUuid::Id128).left(12), title,
                colors.at(all().size() % colors.size())};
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
        const QList<StoredKind> builtIns = builtIn();
        return find(builtIns, id).value_or(find(builtIns, QStringLiteral("other")).value_or(StoredKind{}));
    }
};
