/*
 * Maps relation codes to titles and typed text back to relations, and keeps the custom texts met
 * during this run in one list guarded by a mutex. match() and addCustom() feed that list through
 * remember(), and pickerRelations() appends it to the built-ins. The title table does not change
 * once built, so it is read without the lock.
 */
#include "storage/GuardianRelationCatalog.h"

#include "storage/NameRules.h"
#include "storage/TextCleanup.h"

#include <QStringList>
#include <mutex>

namespace {

struct Remembered {
    std::mutex mutex;
    QStringList raws;
};

// The state is created on first use, which C++ makes thread-safe; after that, raws may be touched
// only while the mutex is held.
Remembered& remembered()
{
    static Remembered state;
    return state;
}

bool isBuiltinCode(const QString& text)
{
    for (const auto& [code, title] : GuardianRelationCatalog::builtinTitles()) {
        if (code == text) {
            return true;
        }
    }
    return false;
}

} // namespace

const QList<QPair<QString, QString>>& GuardianRelationCatalog::builtinTitles()
{
    // Searches stop at the first matching row, so the title "外祖父" gives "maternalGrandfather";
    // keep each camel-case row ahead of its snake-case twin.
    static const QList<QPair<QString, QString>> titles{
        {"father", "父亲"},
        {"mother", "母亲"},
        {"grandfather", "祖父"},
        {"grandmother", "祖母"},
        {"maternalGrandfather", "外祖父"},
        {"maternal_grandfather", "外祖父"},
        {"maternalGrandmother", "外祖母"},
        {"maternal_grandmother", "外祖母"},
        {"other", "其他监护人"},
    };
    return titles;
}

QString GuardianRelationCatalog::title(const QString& rawValue)
{
    for (const auto& [code, title] : builtinTitles()) {
        if (code == rawValue) {
            return title;
        }
    }
    if (rawValue.isEmpty()) {
        return QStringLiteral("父亲");
    }
    return rawValue;
}

GuardianRelation GuardianRelationCatalog::match(const QString& title)
{
    const QString wanted = TextCleanup::cleanedName(title);
    if (wanted.isEmpty()) {
        return GuardianRelation::father();
    }
    for (const auto& [code, builtinTitle] : builtinTitles()) {
        if (wanted == builtinTitle || wanted == code) {
            return GuardianRelation(code);
        }
    }
    remember(wanted);
    return GuardianRelation(wanted);
}

void GuardianRelationCatalog::remember(const QString& rawValue)
{
    const QString text = rawValue.trimmed();
    // Built-in codes are skipped because pickers list them already; match() has ruled out built-in
    // titles before it calls this.
    if (text.isEmpty() || isBuiltinCode(text)) {
        return;
    }
    Remembered& state = remembered();
    std::lock_guard lock(state.mutex);
    if (!state.raws.contains(text)) {
        state.raws.append(text);
    }
}

QList<GuardianRelation> GuardianRelationCatalog::pickerRelations()
{
    QList<GuardianRelation> relations = GuardianRelation::builtins();
    QStringList raws;
    {
        // The list is copied inside this block so that the lock is released before the relations
        // are built.
        Remembered& state = remembered();
        std::lock_guard lock(state.mutex);
        raws = state.raws;
    }
    for (const QString& raw : raws) {
        const GuardianRelation relation(raw);
        if (!relations.contains(relation)) {
            relations.append(relation);
        }
    }
    return relations;
}

GuardianRelation GuardianRelationCatalog::addCustom(const QString& name)
{
    const QString trimmed = NameRules::validated(name, NameRules::kCatalogNameLimit, QStringLiteral("请填写监护人类型"),
                                                 QStringLiteral("类型名称请控制在 20 字以内"));
    // A built-in title gives the built-in relation, so entering "父亲" adds no custom one. The
    // remember() call below then changes nothing, as it ignores built-in codes and texts already
    // held.
    const GuardianRelation relation = match(trimmed);
    remember(relation.rawValue());
    return relation;
}

void GuardianRelationCatalog::forgetRemembered()
{
    Remembered& state = remembered();
    std::lock_guard lock(state.mutex);
    state.raws.clear();
}
