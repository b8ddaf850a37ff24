// The grid form of the seating import: the picture of the classroom that
// the seating export writes, or one drawn the same way by hand.
#include "seating/SeatingExcelService.h"
#include "seating/SeatingStoreError.h"
#include "seating/StudentLookup.h"
#include "storage/TextCleanup.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {

qsizetype nonEmptyCells(const QStringList& row)
{
    return std::count_if(row.cbegin(), row.cend(), [](const QString& cell) { return !cell.trimmed().isEmpty(); });
}

// "讲台", also written with spaces inside ("讲  台").
bool isPodiumRow(const QStringList& row)
{
    return std::any_of(row.cbegin(), row.cend(), [](const QString& cell) {
        const QString text = TextCleanup::compacted(cell);
        return text == QStringLiteral("讲台") || (text.contains(u'讲') && text.contains(u'台'));
    });
}

// Row labels down the first column and group labels across the top: "第1排",
// "一", "1"; "第一组", "2组", "第3列".
const QString labelNumber = QStringLiteral("([0-9]{1,2}|[一二三四五六七八九十]{1,3})");

bool isRowLabel(const QString& cell)
{
    static const QRegularExpression label(QStringLiteral("^第?") + labelNumber + QStringLiteral("排?$"));
    return label.match(TextCleanup::compacted(cell)).hasMatch();
}

bool isGroupLabel(const QString& cell)
{
    static const QRegularExpression label(QStringLiteral("^第?") + labelNumber + QStringLiteral("[组列]$"));
    return label.match(TextCleanup::compacted(cell)).hasMatch();
}

// A row of group labels over the seat columns (aisle marks may stand between
// them).
bool isGroupLabelRow(const QStringList& row)
{
    bool labelled = false;
    for (const QString& cell : row) {
        const QString text = TextCleanup::compacted(cell);
        if (text.isEmpty() || text == QStringLiteral("过道")) {
            continue;
        }
        if (!isGroupLabel(text)) {
            return false;
        }
        labelled = true;
    }
    return labelled;
}

// Captions ending in 座位表 and podium rows stand alone in their row; a row
// that holds more is read as seats, unless it labels the groups.
bool isSeatRow(const QStringList& row)
{
    const qsizetype filled = nonEmptyCells(row);
    if (filled == 0 || isGroupLabelRow(row)) {
        return false;
    }
    const QString first = row.first().trimmed();
    if (first == QStringLiteral("座位表")) {
        return false;
    }
    if (first.endsWith(QStringLiteral("座位表"))) {
        return filled >= 2;
    }
    return !isPodiumRow(row) || filled >= 2;
}

// Every seat row begins with a row label: the first column is no seat.
bool firstColumnLabelsRows(const SeatingExcelService::SheetRows& seatRows)
{
    return !seatRows.isEmpty() && std::all_of(seatRows.cbegin(), seatRows.cend(), [](const QStringList& row) {
        return !row.isEmpty() && isRowLabel(row.first());
    });
}

// Drawn from the students' side: the caption says so, or, without a caption
// naming a side, the podium stands below the seats.
bool drawnFromStudentsSide(const QString& caption, const SeatingExcelService::SheetRows& rows)
{
    if (caption.contains(QStringLiteral("学生视角"))) {
        return true;
    }
    if (caption.contains(QStringLiteral("教师视角"))) {
        return false;
    }
    qsizetype lastSeatRow = -1;
    qsizetype podiumRow = -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (isSeatRow(rows.at(i))) {
            lastSeatRow = i;
        } else if (isPodiumRow(rows.at(i))) {
            podiumRow = i;
        }
    }
    return podiumRow > lastSeatRow && lastSeatRow >= 0;
}

bool isAisleText(const QString& cell)
{
    return TextCleanup::compacted(cell) == QStringLiteral("过道");
}

bool isSeatLike(const SeatingExcelService::SheetRows& seatRows, qsizetype col)
{
    return std::any_of(seatRows.cbegin(), seatRows.cend(), [col](const QStringList& row) {
        return col < row.size() && !row.at(col).trimmed().isEmpty() && !isAisleText(row.at(col));
    });
}

qint64 clampedSide(qint64 side)
{
    return std::clamp<qint64>(side, 2, SeatingExcelService::maxSide);
}

QList<qint64> aislesBetween(const QList<qsizetype>& seatColumns, bool studentsSide)
{
    const qint64 cols = seatColumns.size();
    QList<qint64> aisles;
    for (qint64 i = 0; i + 1 < cols; ++i) {
        if (seatColumns.at(i + 1) - seatColumns.at(i) >= 2) {
            aisles.append(studentsSide ? cols - 2 - i : i);
        }
    }
    std::sort(aisles.begin(), aisles.end());
    return aisles;
}

} // namespace

namespace SeatingExcelService {

bool isVisualTable(const SheetRows& rows)
{
    QStringList cells;
    for (qsizetype i = 0; i < std::min<qsizetype>(4, rows.size()); ++i) {
        cells.append(rows.at(i));
    }
    // The podium is often written with spaces inside, and drawn below the seats.
    if (std::any_of(rows.cbegin(), rows.cend(), isPodiumRow)) {
        return true;
    }
    const QString text = cells.join(u' ');
    static const QStringList marks{QStringLiteral("座位表"), QStringLiteral("讲台"), QStringLiteral("过道"),
                                   QStringLiteral("排×"), QStringLiteral("排x")};
    return std::any_of(marks.cbegin(), marks.cend(), [&](const QString& mark) { return text.contains(mark); });
}

std::optional<std::pair<qint64, qint64>> parseSize(const QString& caption)
{
    static const QRegularExpression size(QStringLiteral("(\\d+)\\s*排\\s*[×xX*＊]\\s*(\\d+)\\s*列"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = size.match(caption);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool rowsOk = false;
    bool colsOk = false;
    const qint64 rows = match.captured(1).toLongLong(&rowsOk);
    const qint64 cols = match.captured(2).toLongLong(&colsOk);
    if (!rowsOk || !colsOk) {
        return std::nullopt;
    }
    return std::make_pair(rows, cols);
}

qint64 inferSeatColumns(const SheetRows& seatRows, qsizetype width)
{
    qint64 count = 0;
    for (qsizetype col = 0; col < width; ++col) {
        count += isSeatLike(seatRows, col) ? 1 : 0;
    }
    return clampedSide(count == 0 ? width : count);
}

QList<qsizetype> pickSeatColumns(const SheetRows& seatRows, qsizetype width, qint64 cols)
{
    QList<qsizetype> seatLike;
    QList<qsizetype> others;
    for (qsizetype col = 0; col < width; ++col) {
        (isSeatLike(seatRows, col) ? seatLike : others).append(col);
    }
    if (seatLike.size() >= cols) {
        return seatLike.mid(0, cols);
    }
    for (qsizetype i = 0; i < others.size() && seatLike.size() < cols; ++i) {
        seatLike.append(others.at(i));
    }
    std::sort(seatLike.begin(), seatLike.end());
    return seatLike;
}

ImportOutcome importVisual(const SheetRows& rows, const SeatingChart& chart, const QList<StudentListItem>& students,
                           const QList<int>& rowNumbers)
{
    const QString caption = rows.value(0).join(u' ');
    const bool studentsSide = drawnFromStudentsSide(caption, rows);
    const auto size = parseSize(caption);

    SheetRows seatRows;
    QList<int> seatRowNumbers;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (isSeatRow(rows.at(i))) {
            seatRows.append(rows.at(i));
            seatRowNumbers.append(i < rowNumbers.size() ? rowNumbers.at(i) : int(i) + 1);
        }
    }
    if (seatRows.isEmpty()) {
        throw SeatingStoreError::invalid(QStringLiteral("表格里没有座位格子。"));
    }
    if (firstColumnLabelsRows(seatRows)) {
        for (QStringList& row : seatRows) {
            row.removeFirst();
        }
    }
    qsizetype width = 0;
    for (const QStringList& row : seatRows) {
        width = std::max(width, row.size());
    }
    const qint64 rowCount = clampedSide(size ? size->first : seatRows.size());
    const qint64 colCount = clampedSide(size ? size->second : inferSeatColumns(seatRows, width));
    const QList<qsizetype> seatColumns = pickSeatColumns(seatRows, width, colCount);
    if (seatColumns.size() < colCount) {
        throw SeatingStoreError::invalid(QStringLiteral("导出表的列数与「%1列」对不上，请改用导入模板。").arg(colCount));
    }

    SeatingChart imported = chart;
    imported.rows = rowCount;
    imported.cols = colCount;
    imported.aisles = aislesBetween(seatColumns, studentsSide);
    imported.seats.clear();
    imported.ensureSeats();

    const StudentLookup lookup(students);
    SeatingExcelImportResult result;
    // Where each student was seated, as the sheet counts rows and columns.
    QHash<QString, QString> seatedAt;
    for (qsizetype j = 0; j < std::min<qsizetype>(seatRows.size(), rowCount); ++j) {
        const QStringList& row = seatRows.at(j);
        const qint64 chartRow = studentsSide ? rowCount - 1 - j : j;
        for (qint64 d = 0; d < colCount; ++d) {
            const QString cell = row.value(seatColumns.at(d)).trimmed();
            const QString compact = TextCleanup::compacted(cell);
            const qint64 chartCol = studentsSide ? colCount - 1 - d : d;
            SeatingSeat* seat = imported.seat(chartRow, chartCol);
            if (isBlockedToken(cell)) {
                seat->isBlocked = true;
                ++result.blocked;
                continue;
            }
            // "过道" marks an aisle and "空" an empty seat: nobody to place.
            if (compact.isEmpty() || compact == QStringLiteral("过道") || compact == QStringLiteral("空")) {
                continue;
            }
            // The seat as the seating screen names it, from either side.
            const QString place = QStringLiteral("第%1排第%2列").arg(chartRow + 1).arg(chartCol + 1);
            // A number written with the name is no 学号 given: a seat or
            // class number (01 李明) leaves the seat to the name, a guess.
            const StudentLookup::Outcome outcome = lookup.resolve(QString(), cell);
            if (!outcome.found) {
                result.skipped.append({seatRowNumbers.at(j), place + QStringLiteral("：") + outcome.reason});
                continue;
            }
            // A name drawn twice keeps its first seat; the second stays empty.
            if (const auto first = seatedAt.constFind(outcome.studentId); first != seatedAt.cend()) {
                result.skipped.append({seatRowNumbers.at(j), place + QStringLiteral("：姓名「") + cell +
                                                                 QStringLiteral("」已在") + *first});
                continue;
            }
            seatedAt.insert(outcome.studentId, place);
            result.guesses.count(outcome.row, lookup.nameOf(outcome.studentId));
            result.found.count(outcome.row);
            seat->studentLocalId = outcome.studentId;
            seat->isBlocked = false;
            ++result.placed;
        }
    }
    return {imported, result};
}

} // namespace SeatingExcelService
