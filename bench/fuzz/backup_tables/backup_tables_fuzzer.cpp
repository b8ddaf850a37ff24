#include "../FuzzInputFile.h"
#include "backup/BackupDataFile.h"
#include "platform/KivoraError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>

// The data file of a package, indexed and read row by row; where the whole
// text is a JSON object QJsonDocument also reads, both must agree on the rows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzInputFile(QStringLiteral("data.json"), data, size);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        BackupDataFile tables(path);
        const QJsonObject whole = QJsonDocument::fromJson(bytes).object();
        const QJsonObject wholeTables = whole.value(QStringLiteral("tables")).toObject();
        for (const QString& table : tables.tables()) {
            QJsonArray rows;
            tables.forEachRow(table, [&](const QJsonObject& row) { rows.append(row); });
            if (rows.size() != tables.rowCount(table)) {
                __builtin_trap();
            }
            if (!whole.isEmpty() && wholeTables.value(table).toArray() != rows) {
                __builtin_trap();
            }
        }
    } catch (const KivoraError&) {
    }
    return 0;
}
