#include "storage/TextCleanup.h"

#include <QTextBoundaryFinder>

namespace TextCleanup {

namespace {

bool isRemovedByCompaction(QChar c)
{
    switch (c.unicode()) {
    case u'*':
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0xFEFF:
    case 0x2060:
        return true;
    default:
        return c.isSpace();
    }
}

} // namespace

QString compacted(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!isRemovedByCompaction(c)) {
            result.append(c);
        }
    }
    return result;
}

int characterCount(const QString& text)
{
    if (text.isEmpty()) {
        return 0;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1) {
        ++count;
    }
    return count;
}

bool canonicallyEqual(const QString& a, const QString& b)
{
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

} // namespace TextCleanup
