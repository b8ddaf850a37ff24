#pragma once

#include "storage/SheetColumnKind.h"

#include <QStringList>
#include <optional>

// The teacher's choice of columns for the student and grade spreadsheets, kept
// in the standard user defaults. Every call reads the stored choice afresh.
class SheetColumnStore {
public:
    // The header row in sheet order: chosen built-in columns in catalogue
    // order, then (student sheet) the titles of the custom columns switched on.
    static QStringList selectedIds(SheetColumnKind kind);
    // Switches a built-in column; unknown ids and switching off a required column change nothing.
    static void set(const QString& id, bool on, SheetColumnKind kind);
    // Switches a custom student column by its local id.
    static void setCustom(const QString& localId, bool on);
    // Switches several at once, with one write of the preferences.
    static void setCustom(const QStringList& localIds, bool on);
    static bool isCustomOn(const QString& localId);
    // Writes the built-in ids followed by `customTokens`, or by the custom
    // tokens already stored when none are given.
    static void persist(SheetColumnKind kind, const QStringList& builtin,
                        const std::optional<QStringList>& customTokens = std::nullopt);

private:
    static QStringList load(SheetColumnKind kind);
    static QStringList customTokens(SheetColumnKind kind);
    static QStringList builtinSelected(SheetColumnKind kind);
};
