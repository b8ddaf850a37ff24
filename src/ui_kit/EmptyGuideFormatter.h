#pragma once

#include <QString>
#include <QStringList>

// The guide text that list screens show while they are empty: a title, the
// steps to take, and an optional footnote, as rich text for a QLabel. Colours
// are resolved when it is built, so a label builds it again on a style change.
namespace EmptyGuideFormatter {

QString attributedText(const QString& title, const QStringList& steps, const QString& footnote = QString());

} // namespace EmptyGuideFormatter
