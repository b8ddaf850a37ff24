/*
 * Lists a class's own subject and exam kind names and adds new ones. Both add methods go through
 * one template, which validates the name, returns the catalogue entry that already bears it, or
 * else inserts a row, refreshes the catalogue's cache and posts the change. The two differ just in
 * catalogue, table, error texts and the getter that reads a value's code.
 */
#include "storage/StudentStore.h"

#include "storage/ClassOwnNames.h"
#include "storage/ExamKindCatalog.h"
#include "storage/NameRules.h"
#include "storage/StoreNotifications.h"
#include "storage/SubjectCatalog.h"

QList<QPair<QString, QString>> StudentStore::listCustomSubjects()
{
    return ClassOwnNames::list(ClassOwnNames::subjects());
}

QList<QPair<QString, QString>> StudentStore::listCustomExamKinds()
{
    return ClassOwnNames::list(ClassOwnNames::examKinds());
}

namespace {

// A custom name for a catalogue: the entry already titled so when there is
// one, else a new row of the class's own names.
template <typename Catalog, typename Value>
Value addClassOwnName(const QString& name, const ClassOwnNameTable& table, const QString& emptyText,
                      const QString& tooLongText, const QString& (Value::*codeOf)() const)
{
    const QString trimmed = NameRules::validated(name, NameRules::kCatalogNameLimit, emptyText, tooLongText);
    const Value found = Catalog::match(trimmed);
    // The result of match() is not proof of a hit, so its title is compared with the trimmed name;
    // unless they are equal, a row is inserted.
    if (Catalog::title((found.*codeOf)()) == trimmed) {
        return found;
    }
    const QString code = ClassOwnNames::insert(table, trimmed);
    // Refreshed before the post, so listeners that look up the new code find its title.
    Catalog::refreshCustomCache();
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
    return Value(code);
}

} // namespace

Subject StudentStore::addCustomSubject(const QString& name)
{
    return addClassOwnName<SubjectCatalog>(name, ClassOwnNames::subjects(), QStringLiteral("请填写科目名称"),
                                           QStringLiteral("科目名称请控制在 20 字以内"), &Subject::code);
}

ExamKind StudentStore::addCustomExamKind(const QString& name)
{
    return addClassOwnName<ExamKindCatalog>(
        name, ClassOwnNames::examKinds(), QStringLiteral("请填写类型名称"),
        QStringLiteral("类型名称请控制在 20 字以内"), &ExamKind::rawValue);
}
