#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class QAbstractItemView;

// The row of a list that the keys act on, held to its record: when the rows
// are listed again, the current row stays on that record wherever it now
// stands (where it is gone, on the row now at its place); and the record the
// teacher has just added or changed becomes the current row, with the keys.
class CurrentRecordRow {
public:
    // `keyOf` tells a row's record from the others (its local id); an empty
    // key for a row that holds none (a section's header or footer).
    CurrentRecordRow(QAbstractItemView* view, std::function<QString(int row)> keyOf);

    // Runs `change`, which lists the rows again, and keeps the current row
    // on its record.
    void keepThrough(const std::function<void()>& change) const;
    // Makes the row of the record `key` current, and gives the list the
    // keys, with their ring, once whatever is open over it (the prompt that
    // saved the record) has closed.
    void moveTo(const QString& key) const;

    int currentRow() const;
    int rowOfKey(const QString& key) const;

private:
    int rowCount() const;
    void restore(int row, const QString& key) const;
    // False when no row holds the record.
    bool select(const QString& key) const;

    QPointer<QAbstractItemView> view_;
    std::function<QString(int row)> keyOf_;
};
