#pragma once

#include "platform/ExportPageBlock.h"
#include "storage/StudentExportSection.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>

enum class FamilySituation;
enum class Gender;
enum class SyncStatus;
struct AttendanceRecord;
struct BehaviorRecord;
struct GuardianRecord;

// One student's archive as an exported document (blocks of text that the
// page renderer, the Word writer and the workbook writer lay out), and the
// value formats that the archive page and the document share.
namespace StudentArchiveExport {

using Block = ExportPageBlock;
using Sections = std::set<StudentExportSection>;

struct Document {
    // "档案_<name>_<yyyy-MM-dd>" with the reserved file-name characters replaced.
    QString fileBaseName;
    QList<Block> blocks;
};

// The chosen sections of the student of the current class. Throws
// StudentArchiveExportError (EmptySelection) for no section, and what the
// student store throws when the student cannot be loaded; every other read
// falls back to nothing recorded.
Document document(const QString& localId, const Sections& sections);
// "基本信息" … "住宿信息".
QString sectionTitle(StudentExportSection section);

// The exported files, written owner-only into the temporary folder; each
// returns the path (the page paths in order for images). Renderer failures
// throw StudentArchiveExportError (RenderFailed), write failures ExportFileError.
QString pdf(const QString& localId, const Sections& sections);
QStringList images(const QString& localId, const Sections& sections);
QString word(const QString& localId, const Sections& sections);
QString excel(const QString& localId, const Sections& sections);

// The Word package: one paragraph's XML (size in half-points), the main part,
// and the four-part package.
QString paragraph(const QString& text, int size, bool bold);
QString docxXML(const Document& document);
QByteArray docxData(const Document& document);
// The workbook rows: labelled lines split at their first "：", an empty row
// before every title and heading but the first row.
QList<QStringList> excelRows(const Document& document);

// A labelled value: ("姓名", "张三").
using Row = QPair<QString, QString>;

// Trimmed of white space and line breaks; "未填写" when nothing is left.
QString display(const std::optional<QString>& value);

QString genderTitle(Gender gender);
// The titles joined with "、"; "未标注" for none.
QString familySituationsText(const QList<FamilySituation>& situations);
// "待上传", "待更新", "待删除", "已同步".
QString syncStatusTitle(SyncStatus status);
// "按学情生成" for "auto", "表格导入" for "import", else "手工填写".
QString commentSourceTitle(const QString& source);
// "+3" for a gain, the plain number otherwise.
QString signedDelta(qint64 delta);

// "家长姓名" (numbered when there are several), "联系电话" and "监护人类型"
// per guardian, in the order given.
QList<Row> guardianRows(const QList<GuardianRecord>& guardians);

// "累计 3 次：迟到 2  ·  病假 1" over live marks: the class's kinds in their
// order, then kinds it no longer defines.
QString attendanceSummary(const QList<AttendanceRecord>& marks);
// "共 7 条  ·  正向 5  ·  待关注 2".
QString behaviorTotals(const QList<BehaviorRecord>& records);
// "表扬 2  ·  纪律 1", kinds in their fixed order.
QString behaviorKindCounts(const QList<BehaviorRecord>& records);
// "  ·  较上次 ↑0" when both percentages are there, else empty.
QString scoreChange(const std::optional<double>& latest, const std::optional<double>& previous);

} // namespace StudentArchiveExport
