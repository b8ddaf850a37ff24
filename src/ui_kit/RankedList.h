#pragma once

#include "ui_kit/RankedRow.h"

#include <QList>
#include <QString>
#include <QWidget>

class QVBoxLayout;

// A stats screen's ranking: RankedRow buttons one under the other, or a note
// while there is nothing to rank. A row with a tag opens something: clicking
// it says rowClicked with that tag.
class RankedList : public QWidget {
    Q_OBJECT
public:
    struct Row {
        int place = 0;
        QString title;
        QString subtitle;
        QString objectName;
        // Negative for a row that opens nothing.
        int tag = -1;
    };

    // `labelNames` name each row's labels, `emptyName` the note.
    RankedList(const RankedRow::LabelNames& labelNames, const QString& emptyName, QWidget* parent = nullptr);

    // Replaces the rows; with none, shows `emptyText`.
    void setRows(const QList<Row>& rows, const QString& emptyText);

Q_SIGNALS:
    void rowClicked(int tag);

private:
    RankedRow::LabelNames labelNames_;
    QString emptyName_;
    QVBoxLayout* rows_ = nullptr;
};
