/*
 * Recognises titles made of a prefix, one space and a day.
 */
#include "storage/DatedTitle.h"

#include <QRegularExpression>

namespace DatedTitle {

bool isGenerated(const QString& text, const QString& prefix)
{
    // Leading zeros do not match: "3/5" passes, "03/05" does not.
    static const QRegularExpression day(QStringLiteral("^(1[0-2]|[1-9])/(3[01]|[12][0-9]|[1-9])$"));
    const QString lead = prefix + QLatin1Char(' ');
    return text.startsWith(lead) && day.match(text.mid(lead.size())).hasMatch();
}

} // namespace DatedTitle
