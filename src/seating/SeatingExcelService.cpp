/*
 * Turns worksheet rows into seat placements on a copy of a chart, and a chart into list rows for
 * the template. A file is first narrowed to one worksheet, which is read as a list if a heading
 * row names both 排 and 列, or else as a drawn grid. A list is read to its end into placements, the
 * chart is grown once to hold them, and they are then applied in sheet order, so later rows
 * override earlier ones. Unusable rows are collected with their row numbers, and a final check can
 * still refuse the whole import.
 */
#include "seating/SeatingExcelService.h"

#include "platform/ExportFile.h"
#include "platform/KivoraError.h"
#include "seating/SeatingStoreError.h"
#include "seating/StudentLookup.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/SheetHeaderRow.h"
#include "spreadsheet/SheetPick.h"
#include "storage/StudentSheetHeadings.h"
#include "storage/TextCleanup.h"

#include <QSet>
#include <algorithm>

namespace {

const QString rowHeader = QStringLiteral("排");
const QString colHeader = QStringLiteral("列");
const QString stateHeader = QStringLiteral("状态");

// One usable list row, with row and col counted from 0. Without a student and not blocked, it
// empties the seat and lifts a block.
struct Placement {
    qint64 row;
    qint64 col;
    std::optional<QString> studentId;
    bool blocked;
};

QString canonicalHeader(const QString& cell)
{
    // A wording without an alias stands for itself, so 行 and 排 both give 排.
    const QString compact = TextCleanup::compacted(cell);
    return SeatingExcelService::aliases().value(compact, compact);
}

void applyPlacement(SeatingChart& chart, const Placement& placement, SeatingExcelImportResult& result)
{
    SeatingSeat* seat = chart.seat(placement.row, placement.col);
    // A cell outside the grid is passed over without a note, so the chart must have been grown
    // first.
    if (seat == nullptr) {
        return;
    }
    if (placement.studentId) {
        // A student may hold one seat only. The old seat is emptied before the new one is filled;
        // done afterwards, this loop would clear the new seat too.
        for (SeatingSeat& other : chart.seats) {
            if (other.studentLocalId == placement.studentId) {
                other.studentLocalId.reset();
            }
        }
    }
    // Blocking also removes whoever sits there, and an ordinary row makes a blocked seat usable
    // again.
    seat->studentLocalId = placement.blocked ? std::nullopt : placement.studentId;
    seat->isBlocked = placement.blocked;
    if (placement.blocked) {
        ++result.blocked;
    }
}

// The seats that hold a student the sheet placed: one moved by a later row
// counts once, where it ends.
qint64 seatsFilled(const SeatingChart& chart, const QList<Placement>& placements)
{
    // If a student is named for one seat and later for another, the set holds one id and only the
    // last seat matches, which gives 1. A student whose seat a later row blocks counts 0.
    QSet<QString> placed;
    for (const Placement& placement : placements) {
        if (placement.studentId && !placement.blocked) {
            placed.insert(*placement.studentId);
        }
    }
    return std::count_if(chart.seats.cbegin(), chart.seats.cend(), [&](const SeatingSeat& seat) {
        return seat.studentLocalId && placed.contains(*seat.studentLocalId);
    });
}

// Grows each side to what the sheet names, up to the largest chart; a side
// is never made smaller than the chart already has.
void growTo(SeatingChart& chart, qint64 neededRows, qint64 neededCols)
{
    // The caller starts the needed sides from the chart's own, so a difference means that one has
    // to grow.
    if (neededRows == chart.rows && neededCols == chart.cols) {
        return;
    }
    const auto grown = [](qint64 side, qint64 needed) {
        // With a side of 6, needing 9 gives 9 and needing 4 leaves 6; a side already at 25 stays
        // 25. Both sides are lifted to at least 2, so a 1 by 5 chart that needs 6 columns becomes
        // 2 by 6.
        return std::max({side, std::min(needed, SeatingExcelService::maxSide), qint64(2)});
    };
    chart.rows = grown(chart.rows, neededRows);
    chart.cols = grown(chart.cols, neededCols);
    QList<qint64> aisles;
    for (qint64 aisle : chart.aisles) {
        if (aisle >= 0 && aisle < chart.cols - 1) {
            aisles.append(aisle);
        }
    }
    chart.aisles = aisles;
    // Makes seats for the added cells and keeps the existing ones, whose positions have not moved.
    chart.ensureSeats();
}

// Takes out of a list the rows whose cells it is read by hold formulas
// without their results, and names them: 排, 列 and 状态 always, 学号 and 姓名
// when neither has a value (the seat would be emptied in silence).
QList<SkippedSheetRow> takeFormulaRows(const SheetTable& table, QList<NumberedRow>& rows)
{
    const QStringList header = rows.value(0).cells;
    const SheetImportConventions::HeaderMap map = SeatingExcelService::columnIndex(header);
    QList<NumberedRow> kept{rows.value(0)};
    QList<SkippedSheetRow> named;
    // sliced(1) needs a first row, so the list must not be empty; the heading row is kept in any
    // case.
    for (const NumberedRow& row : rows.sliced(1)) {
        if (std::optional<SkippedSheetRow> formula =
                table.firstFormulaInStudentRow(row, header, map, {rowHeader, colHeader, stateHeader})) {
            named.append(*formula);
        } else {
            kept.append(row);
        }
    }
    rows = std::move(kept);
    return named;
}

// An import that seats nobody leaves the chart as it was and says why,
// instead of saving what it read: a list that only skips rows, or a grid
// without one of the class's students, which would empty the whole chart. A
// list that blocks seats still changes only those.
void refuseWhenNobodySeated(const SeatingExcelImportResult& result, bool grid)
{
    if (result.placed > 0 || (!grid && result.blocked > 0)) {
        return;
    }
    if (!result.skipped.isEmpty()) {
        throw SeatingStoreError::invalid(SkippedSheetRow::refusal(
            result.skipped, grid ? QStringLiteral("有 %1 处无法读取，现有座位没有改动。请改正后再导入：")
                                 : QStringLiteral("有 %1 行无法读取，现有座位没有改动。请改正后再导入：")));
    }
    // Only a grid gets here with blocked seats, as a list that has some returned above.
    if (result.blocked > 0) {
        throw SeatingStoreError::invalid(QStringLiteral("表格里没有本班学生，现有座位没有改动。"));
    }
}

// The template's rows for a chart without seats: two students and a blocked seat.
const SeatingExcelService::SheetRows& templateSamples()
{
    static const SeatingExcelService::SheetRows rows{
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2024001"), QStringLiteral("张三"), {}},
        {QStringLiteral("1"), QStringLiteral("2"), {}, {}, QStringLiteral("不排")},
        {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2024002"), QStringLiteral("李四"), {}},
    };
    return rows;
}

QList<SheetRowStudents::Sample> templateStudents()
{
    // Positions 2 and 3 of a sample row are its 学号 and 姓名.
    return SheetRowStudents::samplesOf(templateSamples(), 2, 3);
}

// A list's header may stand below a title; a grid is read whole.
const SheetHeaderRow::Rule& listHeader()
{
    static const SheetHeaderRow::Rule rule{
        [](const QString& cell) {
            return SheetImportConventions::headerOf(cell, SeatingExcelService::aliases(),
                                                    SeatingExcelService::headers());
        },
        [](const QSet<QString>& columns) {
            return columns.contains(rowHeader) && columns.contains(colHeader);
        },
        {rowHeader, colHeader, StudentSheetHeadings::numberTitle(), StudentSheetHeadings::nameTitle()}};
    return rule;
}

// How far a worksheet seats the class's students: a list by its 学号 and 姓名
// columns, a grid by the students its cells name.
SheetEvidence seatEvidence(const SheetTable& table, const QList<StudentListItem>& students)
{
    const SheetRowStudents rowStudents(students, templateStudents());
    if (SheetEvidence list = rowStudents.evidence(table, listHeader()); list.readable) {
        return list;
    }
    SeatingExcelService::SheetRows rows;
    for (const NumberedRow& row : table.rows) {
        rows.append(row.cells);
    }
    if (!SeatingExcelService::isVisualTable(rows)) {
        return {};
    }
    try {
        // Imports into an empty throwaway chart, since only the evidence in the result is wanted.
        SheetEvidence grid = SeatingExcelService::importVisual(rows, SeatingChart{}, students).second.found;
        grid.readable = true;
        return grid;
    } catch (const KivoraError&) {
        // A grid that cannot be imported counts as no evidence, so its error does not reach the
        // choice of sheet.
        return {};
    }
}

int rowNumberAt(const QList<int>& rowNumbers, qsizetype index)
{
    // Without a number for it, position 0 becomes row 1.
    return index < rowNumbers.size() ? rowNumbers.at(index) : int(index) + 1;
}

} // namespace

namespace SeatingExcelService {

const QStringList& headers()
{
    // templateFile and templateSamples write their cells in this order, so the three have to
    // change together.
    static const QStringList list{rowHeader, colHeader, StudentSheetHeadings::numberTitle(),
                                  StudentSheetHeadings::nameTitle(), stateHeader};
    return list;
}

const SheetImportConventions::AliasTable& aliases()
{
    // Keys have to be in compacted form, because canonicalHeader compacts a cell before looking it
    // up.
    static const SheetImportConventions::AliasTable table = StudentSheetHeadings::withNumberAndNameAliases({
        {QStringLiteral("行"), rowHeader},
        {QStringLiteral("排数"), rowHeader},
        {QStringLiteral("第几排"), rowHeader},
        {QStringLiteral("座位列"), colHeader},
        {QStringLiteral("列数"), colHeader},
        {QStringLiteral("第几列"), colHeader},
        {QStringLiteral("标记"), stateHeader},
        {QStringLiteral("备注"), stateHeader},
    });
    return table;
}

QString templateFile(const SeatingChart& chart, const QHash<QString, StudentListItem>& students)
{
    QList<SeatingSeat> seats = chart.seats;
    std::stable_sort(seats.begin(), seats.end(), [](const SeatingSeat& a, const SeatingSeat& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    SheetRows rows{headers()};
    for (const SeatingSeat& seat : seats) {
        QString number;
        QString name;
        if (seat.studentLocalId) {
            const auto found = students.constFind(*seat.studentLocalId);
            // A student missing from the map is written with number and name blank instead of
            // failing the export.
            if (found != students.constEnd()) {
                number = found->studentNo;
                name = found->name;
            }
        }
        // Sheet positions start at 1: the seat at row 0 and column 4 is written as 1 and 5, and
        // importList takes the 1 off again.
        rows.append({QString::number(seat.row + 1), QString::number(seat.col + 1), number, name,
                     seat.isBlocked ? QStringLiteral("不排") : QString()});
    }
    if (seats.isEmpty()) {
        rows.append(templateSamples());
    }
    return ExportFile::write(QStringLiteral("座位表导入模板.xlsx"), ExcelIO::writeXLSX(QStringLiteral("座位表"), rows));
}

ImportOutcome importFile(const QString& path, const SeatingChart& chart,
                         const QList<StudentListItem>& students, const QString& sheetName)
{
    SheetPick pick;
    const std::optional<SheetTable> read = SheetPick::read(
        path, sheetName, [&](const SheetTable& table) { return seatEvidence(table, students); }, pick);
    if (!read) {
        SeatingExcelImportResult open;
        open.sheet = pick;
        return {chart, open};
    }
    ImportOutcome outcome = importTable(*read, chart, students);
    // importTable starts a fresh result, so the pick is added afterwards.
    outcome.second.sheet = pick;
    return outcome;
}

ImportOutcome importTable(const SheetTable& table, const SeatingChart& chart,
                          const QList<StudentListItem>& students)
{
    QList<NumberedRow> numbered = SheetHeaderRow::fromHeader(table.rows, listHeader());
    const bool list = isListHeader(numbered.value(0).cells);
    if (!list) {
        // A grid needs its rows from the top, including a caption, so the search for a list
        // heading is undone.
        numbered = table.rows;
    }
    if (numbered.isEmpty()) {
        throw ExcelIOError(ExcelIOError::Case::emptySheet);
    }
    // Runs before cells and row numbers are split into two lists, so both leave out the same rows
    // and stay in step.
    const QList<SkippedSheetRow> formulas =
        list ? takeFormulaRows(table, numbered) : QList<SkippedSheetRow>();
    SheetRows rows;
    QList<int> rowNumbers;
    for (const NumberedRow& row : numbered) {
        rows.append(row.cells);
        rowNumbers.append(row.rowNumber);
    }
    // With only the heading left, importList would throw that no seat row was read, and the
    // formula rows would never be reported.
    if (isListHeader(rows.first())) {
        // Rows of formulas alone leave nothing else to read: the chart stays.
        ImportOutcome outcome = rows.size() > 1 || formulas.isEmpty()
                                    ? importList(rows, chart, students, rowNumbers)
                                    : ImportOutcome{chart, {}};
        outcome.second.skipped.append(formulas);
        // Puts both kinds of skipped rows in sheet order: 3 and 7 with a formula in 5 become 3, 5,
        // 7.
        std::stable_sort(outcome.second.skipped.begin(), outcome.second.skipped.end(),
                         [](const SkippedSheetRow& a, const SkippedSheetRow& b) { return a.row < b.row; });
        refuseWhenNobodySeated(outcome.second, false);
        return outcome;
    }
    if (isVisualTable(rows)) {
        ImportOutcome outcome = importVisual(rows, chart, students, rowNumbers);
        refuseWhenNobodySeated(outcome.second, true);
        return outcome;
    }
    throw SeatingStoreError::invalid(
        QStringLiteral("无法识别表格。请使用「排 / 列 / 学号或姓名」模板，或导入本应用导出的座位 Excel。"));
}

bool isListHeader(const QStringList& row)
{
    bool hasRow = false;
    bool hasCol = false;
    for (const QString& cell : row) {
        const QString header = canonicalHeader(cell);
        hasRow = hasRow || header == rowHeader;
        hasCol = hasCol || header == colHeader;
    }
    return hasRow && hasCol;
}

SheetImportConventions::HeaderMap columnIndex(const QStringList& row)
{
    SheetImportConventions::HeaderMap map = SheetImportConventions::columnIndex(row, aliases());
    // Headings other than the five are dropped. The walk goes on from the iterator that erase
    // returns, as the erased one is no longer valid.
    for (auto it = map.begin(); it != map.end();) {
        it = headers().contains(it.key()) ? std::next(it) : map.erase(it);
    }
    return map;
}

QString value(const QString& header, const QStringList& row, const SheetImportConventions::HeaderMap& map)
{
    return SheetImportConventions::value(header, row, map);
}

std::optional<qint64> parseIndex(const QString& text)
{
    // Digits are converted first, then the words are removed: 第１２排 becomes 第12排 and then 12.
    QString rest = TextCleanup::asciiDigits(text.trimmed());
    rest.remove(QChar(u'第')).remove(QChar(u'排')).remove(QChar(u'列'));
    if (rest.isEmpty()) {
        return std::nullopt;
    }
    return TextCleanup::typedInteger(rest);
}

bool isBlockedToken(const QString& text)
{
    // The whole compacted text has to match, so a longer remark that merely contains 不排 does not
    // block the seat.
    static const QStringList tokens{QStringLiteral("不排"), QStringLiteral("禁用"), QStringLiteral("不可坐")};
    return tokens.contains(TextCleanup::compacted(text));
}

ImportOutcome importList(const SheetRows& rows, const SeatingChart& chart, const QList<StudentListItem>& students,
                         const QList<int>& rowNumbers)
{
    const SheetImportConventions::HeaderMap map = columnIndex(rows.value(0));
    if (!map.contains(rowHeader) || !map.contains(colHeader)) {
        throw SeatingStoreError::invalid(QStringLiteral("表头需包含「排」和「列」。请先下载模板。"));
    }
    if (!map.contains(StudentSheetHeadings::numberTitle()) &&
        !map.contains(StudentSheetHeadings::nameTitle())) {
        throw SeatingStoreError::invalid(QStringLiteral("表头需包含「学号」或「姓名」。"));
    }
    const StudentLookup lookup(students, templateStudents());
    SeatingChart imported = chart;
    // Gives each cell a seat, since applyPlacement reaches a cell only through its seat.
    imported.ensureSeats();
    qint64 neededRows = imported.rows;
    qint64 neededCols = imported.cols;
    SeatingExcelImportResult result;
    QList<Placement> placements;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList& row = rows.at(i);
        const int rowNumber = rowNumberAt(rowNumbers, i);
        const QString rowText = value(rowHeader, row, map);
        const QString colText = value(colHeader, row, map);
        const QString number = value(StudentSheetHeadings::numberTitle(), row, map);
        const QString name = value(StudentSheetHeadings::nameTitle(), row, map);
        // A row with only a 状态 names no seat and is passed over like a blank one.
        if (rowText.isEmpty() && colText.isEmpty() && number.isEmpty() && name.isEmpty()) {
            continue;
        }
        const auto r = parseIndex(rowText);
        const auto c = parseIndex(colText);
        if (!r || !c) {
            result.skipped.append({rowNumber, QStringLiteral("排/列需为 1–20 的数字")});
            continue;
        }
        // Checked while still counted as in the sheet: 20 passes and is stored as 19, 21 is
        // skipped.
        if (*r < 1 || *r > maxSide || *c < 1 || *c > maxSide) {
            result.skipped.append({rowNumber, QStringLiteral("排/列超出 1–20")});
            continue;
        }
        // Measured before the student is looked up, so a position in range enlarges the grid even
        // if its student is not found.
        neededRows = std::max(neededRows, *r);
        neededCols = std::max(neededCols, *c);
        // Tested before the student, so a row marked 不排 blocks the seat even when it names one.
        // The mark also counts in the 姓名 column.
        if (isBlockedToken(value(stateHeader, row, map)) || isBlockedToken(name)) {
            placements.append({*r - 1, *c - 1, std::nullopt, true});
        } else if (number.isEmpty() && name.isEmpty()) {
            placements.append({*r - 1, *c - 1, std::nullopt, false});
        } else if (const auto outcome = lookup.resolve(number, name); outcome.found) {
            placements.append({*r - 1, *c - 1, outcome.studentId, false});
            result.guesses.count(outcome.row, lookup.nameOf(outcome.studentId));
        } else {
            result.skipped.append({rowNumber, outcome.reason});
        }
    }
    // Blank rows alone are an error, while skipped rows go back to the caller with their reasons.
    if (placements.isEmpty() && result.skipped.isEmpty()) {
        throw SeatingStoreError::invalid(QStringLiteral("没有读到有效座位行。"));
    }
    growTo(imported, neededRows, neededCols);
    for (const Placement& placement : placements) {
        applyPlacement(imported, placement, result);
    }
    // Counted on the finished chart, since a later row can move or replace a student placed
    // earlier.
    result.placed = seatsFilled(imported, placements);
    return {imported, result};
}

} // namespace SeatingExcelService
