/*
 * Times a bulk insert and a full read through SQLiteDatabase, using a plain table of its own.
 */
#include "BenchHome.h"
#include "storage/SQLiteDatabase.h"

#include <benchmark/benchmark.h>

// Inserts 10,000 rows in one transaction and reads them back.
static void BM_InsertAndQuery10k(benchmark::State& state)
{
    freshBenchHome();
    auto& db = SQLiteDatabase::shared();
    // Fails if the table exists, hence the fresh home before it.
    db.execute("CREATE TABLE bench (local_id TEXT PRIMARY KEY, name TEXT, score REAL)");
    for (auto _ : state) {
        // The keys 0 to 9999 return on each pass and would break the primary key without this; the
        // deletion is timed too.
        db.execute("DELETE FROM bench");
        db.transaction([&] {
            for (int i = 0; i < 10000; ++i) {
                db.executeLocked("INSERT INTO bench VALUES (?, ?, ?)",
                                 {SQLiteValue::text(QString::number(i)), SQLiteValue::text("学生"),
                                  SQLiteValue::real(i * 0.5)});
            }
        });
        const auto rows = db.query("SELECT local_id, name, score FROM bench", {},
                                   [](const SQLiteRow& r) { return r.doubleValue(2); });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_InsertAndQuery10k)->Unit(benchmark::kMillisecond);
