/*
 * Fills a fresh class of 50 students with 2,000 mistakes for the mistake benchmarks. Each record
 * is saved through MistakeStore, and its fields follow from its index, so repeated runs get the
 * same content.
 */
#include "MistakeBenchData.h"

#include "BenchHome.h"
#include "mistakes/MistakeStore.h"
#include "storage/ClassStore.h"
#include "storage/StudentDateFormat.h"

QStringList fillNotebook()
{
    const QStringList ids = freshClassWithStudents(50);
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QStringList subjects{"chinese", "math", "english", "physics", "chemistry", "biology", "history", "geography"};
    for (int i = 0; i < 2000; ++i) {
        // Every seventh record belongs to two students, their ids joined by a comma: record 7
        // names the students at index 7 and 8.
        MistakeRecord record = MistakeRecord::blank(classId, ids.at(i % 50) + (i % 7 == 0 ? "," + ids.at((i + 1) % 50) : ""),
                                                    Subject(subjects.at(i % subjects.size())));
        record.title = QStringLiteral("题目%1").arg(i);
        record.occurDate = StudentDateFormat::day(kToday.addDays(-(i * 913 % 1826)));
        record.wrongType = MistakeWrongType(i % 5);
        if (i % 3 == 0) {
            record.masteredAt = 1;
        }
        MistakeStore::shared().save(record);
    }
    return ids;
}

