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

Subject StudentStore::addCustomSubject(const QString& name)
{
    const QString trimmed = NameRules::validated(name, NameRules::kCatalogNameLimit, QStringLiteral("请填写科目名称"),
                                                 QStringLiteral("科目名称请控制在 20 字以内"));
    const Subject found = SubjectCatalog::match(trimmed);
    if (SubjectCatalog::title(found.code()) == trimmed) {
        return found;
    }
    const QString code = ClassOwnNames::insert(ClassOwnNames::subjects(), trimmed);
    SubjectCatalog::refreshCustomCache();
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
    return Subject(code);
}

ExamKind StudentStore::addCustomExamKind(const QString& name)
{
    const QString trimmed = NameRules::validated(name, NameRules::kCatalogNameLimit, QStringLiteral("请填写类型名称"),
                                                 QStringLiteral("类型名称请控制在 20 字以内"));
    const ExamKind found = ExamKindCatalog::match(trimmed);
    if (ExamKindCatalog::title(found.rawValue()) == trimmed) {
        return found;
    }
    const QString code = ClassOwnNames::insert(ClassOwnNames::examKinds(), trimmed);
    ExamKindCatalog::refreshCustomCache();
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
    return ExamKind(code);
}
