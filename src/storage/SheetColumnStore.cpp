/*
 * Keeps the chosen columns of each sheet as one stored list of texts, with built-in columns by id
 * and custom ones as prefixed tokens. Reading starts at load(), which falls back to the defaults.
 * The setters read the list, change one of its two parts and write both back through persist(), so
 * switching a built-in column leaves the custom tokens alone and the reverse. Required columns are
 * added again on reading and on writing, so they cannot be lost.
 */
#include "storage/SheetColumnStore.h"

#include "platform/UserDefaults.h"
#include "storage/CustomColumnSource.h"

#include <QSet>

namespace {

// The prefix is followed by the column's local id, not its title, so a renamed column stays
// chosen.
const QString customPrefix = QStringLiteral("custom:");

QString customToken(const QString& localId)
{
    return customPrefix + localId;
}

// The ids of `kind`'s catalogue that are in `chosen`, in catalogue order.
QStringList inCatalogOrder(SheetColumnKind kind, const QSet<QString>& chosen)
{
    QStringList ids;
    for (const SheetColumn& column : kind.catalog()) {
        if (chosen.contains(column.id)) {
            ids.append(column.id);
        }
    }
    return ids;
}

// The stored list when the key holds a list of texts only.
std::optional<QStringList> storedTexts(const QString& key)
{
    const QVariant stored = UserDefaults::standard().value(key);
    if (stored.typeId() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    QStringList texts;
    for (const QVariant& element : stored.toList()) {
        if (element.typeId() != QMetaType::QString) {
            // One element of another type rejects the whole list, so load() gives the defaults
            // rather than part of a choice.
            return std::nullopt;
        }
        texts.append(element.toString());
    }
    return texts;
}

QSet<QString> toSet(const QStringList& list)
{
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

QStringList SheetColumnStore::load(SheetColumnKind kind)
{
    // An empty list that was stored is a choice of its own and does not bring the defaults back.
    return storedTexts(kind.storageKey()).value_or(kind.defaultIds());
}

QStringList SheetColumnStore::customTokens(SheetColumnKind kind)
{
    QStringList tokens;
    for (const QString& entry : load(kind)) {
        if (entry.startsWith(customPrefix)) {
            tokens.append(entry);
        }
    }
    return tokens;
}

// Custom tokens and ids unknown to the catalogue drop out here, because inCatalogOrder() walks the
// catalogue and not the stored list.
QStringList SheetColumnStore::builtinSelected(SheetColumnKind kind)
{
    QSet<QString> chosen = toSet(load(kind));
    chosen.unite(toSet(kind.requiredIds()));
    return inCatalogOrder(kind, chosen);
}

QStringList SheetColumnStore::selectedIds(SheetColumnKind kind)
{
    QStringList ids = builtinSelected(kind);
    // setCustom() writes to the student sheet only, so there are no custom columns to look up for
    // grades.
    if (kind == SheetColumnKind::Grade) {
        return ids;
    }
    const QSet<QString> saved = toSet(load(kind));
    for (const CustomColumnSource::Column& column : CustomColumnSource::list()) {
        if (saved.contains(customToken(column.localId))) {
            // Callers get the title as the header, in the order of CustomColumnSource::list(). A
            // token whose column is no longer listed adds nothing here but stays stored.
            ids.append(column.title);
        }
    }
    return ids;
}

void SheetColumnStore::persist(SheetColumnKind kind, const QStringList& builtin,
                               const std::optional<QStringList>& tokens)
{
    // Without tokens from the caller, the stored ones are read and carried over before the list is
    // replaced.
    const QStringList stored = builtin + tokens.value_or(customTokens(kind));
    UserDefaults::standard().setValue(kind.storageKey(), QVariant(stored));
}

void SheetColumnStore::set(const QString& id, bool on, SheetColumnKind kind)
{
    const auto& catalog = kind.catalog();
    const auto column =
        std::find_if(catalog.begin(), catalog.end(), [&](const SheetColumn& c) { return c.id == id; });
    // An unknown id, or switching off a required column, returns without writing anything.
    if (column == catalog.end() || (column->required && !on)) {
        return;
    }
    // While nothing is stored, load() supplies the defaults, so the first switch saves them
    // together with the change.
    QSet<QString> chosen = toSet(load(kind));
    chosen.unite(toSet(kind.requiredIds()));
    if (on) {
        chosen.insert(id);
    } else {
        chosen.remove(id);
    }
    persist(kind, inCatalogOrder(kind, chosen));
}

void SheetColumnStore::setCustom(const QString& localId, bool on)
{
    setCustom(QStringList{localId}, on);
}

// Handles all the ids with a single write at the end.
void SheetColumnStore::setCustom(const QStringList& localIds, bool on)
{
    const SheetColumnKind kind = SheetColumnKind::Student;
    QStringList tokens = customTokens(kind);
    tokens.removeDuplicates();
    for (const QString& localId : localIds) {
        const QString token = customToken(localId);
        // Removing first keeps each token single. Switching on "a" when "custom:a" and "custom:b"
        // are stored moves "custom:a" to the end, which does not affect the order selectedIds()
        // returns.
        tokens.removeAll(token);
        if (on) {
            tokens.append(token);
        }
    }
    persist(kind, builtinSelected(kind), tokens);
}

// Looks at the stored token alone and does not check that the column still exists.
bool SheetColumnStore::isCustomOn(const QString& localId)
{
    return load(SheetColumnKind::Student).contains(customToken(localId));
}
