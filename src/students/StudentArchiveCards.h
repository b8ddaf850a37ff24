#pragma once

#include "students/StudentArchiveExport.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

struct AdaptiveColor;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The building blocks of the archive page's cards.
namespace StudentArchiveCards {

// A card: the title in a 28-px row with `buttons` at its trailing edge, then
// whatever the caller adds to `body` (spacing `spacing`).
QWidget* shell(const QString& objectName, const QString& title, const QList<QPushButton*>& buttons,
               QVBoxLayout*& body, int spacing = 10);
// A 14-px medium text button of a card's title row.
QPushButton* button(const QString& text, const QString& objectName, std::function<void()> action);
// An information card of labelled rows. A row whose label names a phone and
// whose value holds a number is a link that runs `onPhone` with the value.
QWidget* infoCard(const QString& objectName, const QString& title, const QList<StudentArchiveExport::Row>& rows,
                  const std::function<void(const QString& value)>& onPhone);
// A summary line (label colour) or an empty text (subtitle colour), any number of lines.
QLabel* text(const QString& text, int pixelSize, const AdaptiveColor& color, const QString& objectName,
             int maxLines = 0);
// A dated record: "3月5日", a tinted chip with the kind's title, the text.
QWidget* recordRow(const QString& day, const QString& kindTitle, const QColor& tint, const QString& text);

// The digits (any numeric characters) and "+" of a text; a number only with
// eight or more of them.
std::optional<QString> phoneFrom(const QString& text);
// A stored day as "3月5日"; other text unchanged.
QString prettyDate(const QString& storedDay);

} // namespace StudentArchiveCards
