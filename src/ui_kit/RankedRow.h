#pragma once

#include <QString>

class QPushButton;
class QWidget;

// One row of a ranking on a stats screen, the whole row a flat button: the
// place in front, the title and a smaller subtitle under it. The caller
// connects the click (and gives the row its pointing cursor when it opens
// something).
namespace RankedRow {

// Object names of the row's labels.
struct LabelNames {
    QString place;
    QString title;
    QString subtitle;
};

QPushButton* make(int place, const QString& title, const QString& subtitle, const LabelNames& names,
                  QWidget* parent = nullptr);

} // namespace RankedRow
