/*
 * Translates between exam kind codes and titles, with a fixed table for the built-ins and one
 * process-wide name cache for the class's own kinds. title() and customKinds() read the cache as
 * it stands, so refreshCustomCache() has to run before own kinds appear there, while match()
 * refreshes it itself. Both title() and match() try the built-in table before the cache.
 */
#include "storage/ExamKindCatalog.h"

#include "storage/CustomNameCache.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"

namespace {

CustomNameCache& customCache()
{
    static CustomNameCache cache;
    return cache;
}

} // namespace

const QList<QPair<QString, QString>>& ExamKindCatalog::builtinTitles()
{
    static const QList<QPair<QString, QString>> titles{
        {"quiz", "随堂测验"}, {"unit", "单元测验"}, {"monthly", "月考"},
        {"midterm", "期中"},  {"final", "期末"},     {"homework", "作业"},
    };
    return titles;
}

void ExamKindCatalog::refreshCustomCache()
{
    customCache().reload([] { return StudentStore::shared().listCustomExamKinds(); });
}

void ExamKindCatalog::resetCustomCache()
{
    customCache().clear();
}

QString ExamKindCatalog::title(const QString& code)
{
    for (const auto& [builtinCode, builtinTitle] : builtinTitles()) {
        if (builtinCode == code) {
            return builtinTitle;
        }
    }
    if (const auto name = customCache().name(code)) {
        return *name;
    }
    // An own kind the cache does not hold, as before the first refresh, gets this general title
    // instead of showing its id.
    if (code.startsWith(QLatin1String("k:"))) {
        return QStringLiteral("自定义类型");
    }
    if (code.isEmpty()) {
        return QStringLiteral("单元测验");
    }
    return code;
}

QList<ExamKind> ExamKindCatalog::customKinds()
{
    QList<ExamKind> kinds;
    for (const QString& code : customCache().sortedCodes()) {
        kinds.append(ExamKind(code));
    }
    return kinds;
}

ExamKind ExamKindCatalog::match(const QString& title)
{
    refreshCustomCache();
    const QString wanted = TextCleanup::cleanedName(title);
    if (wanted.isEmpty()) {
        return ExamKind::unit();
    }
    for (const auto& [code, builtinTitle] : builtinTitles()) {
        if (builtinTitle == wanted) {
            return ExamKind(code);
        }
    }
    const QHash<QString, QString> own = customCache().snapshot();
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        // Cached names are cleaned like the wanted title, so invisible characters on either side
        // do not prevent a match.
        if (TextCleanup::cleanedName(it.value()) == wanted) {
            return ExamKind(it.key());
        }
    }
    return ExamKind::unit();
}
