/*
 * Builds a repeatable class of any size, saving each student through StudentStore as one aggregate
 * with a guardian and blank health and residence records. The class comes first, because its id
 * goes into each profile, and the saves share one transaction.
 */
#include "ScaledClass.h"

#include "BenchHome.h"
#include "storage/GuardianRecord.h"
#include "storage/HealthRecord.h"
#include "storage/ResidenceRecord.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentStore.h"

QStringList fillScaledClass(int count, int nameLength)
{
    const QString classId = freshBenchClass();
    StudentStore& store = StudentStore::shared();
    QStringList ids;
    SQLiteDatabase::shared().transaction([&] {
        for (int i = 1; i <= count; ++i) {
            StudentProfile profile = StudentProfile::blank(classId);
            // With a length given, the name is one character repeated, chosen by i % 7 from seven
            // neighbouring code points, so students 1 and 8 share a name.
            profile.name =
                nameLength > 0 ? QString(nameLength, QChar(0x5B66 + i % 7)) : QStringLiteral("学生%1").arg(i);
            profile.studentNo = QString::number(i);
            profile.gender = i % 2 ? Gender::Male : Gender::Female;
            if (i % 5 == 0) {
                profile.familySituations = {FamilySituation::LeftBehind};
            }
            GuardianRecord guardian = GuardianRecord::blank(profile.localId, 0);
            guardian.name =
                nameLength > 0 ? QString(nameLength, QChar(0x7236)) : QStringLiteral("家长%1").arg(i);
            // Padded to eight digits: student 42 gets 13900000042.
            guardian.phone = QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'));
            store.save({profile,
                        {guardian},
                        HealthRecord::blank(profile.localId),
                        ResidenceRecord::blank(profile.localId),
                        {},
                        {},
                        {},
                        {}});
            ids.append(profile.localId);
        }
    });
    return ids;
}
