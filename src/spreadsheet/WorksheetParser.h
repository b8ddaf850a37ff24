#pragma once

#include "spreadsheet/CellTextCache.h"
#include "spreadsheet/NumberedRow.h"
#include "spreadsheet/SheetMerges.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class XlsxCellStyles;
class XmlInput;
class XmlPullScanner;

// Reads the cells of one worksheet part into rows of the texts a teacher sees.
class WorksheetParser {
public:
    // Padding never lets one sheet hold more cells than this: a few hundred
    // bytes of references far to the right would otherwise fill the memory.
    static constexpr qsizetype kMaxCells = 10'000'000;

    explicit WorksheetParser(qsizetype maxCells = kMaxCells)
        : maxCells_(maxCells) {}

    // The non-empty rows with their row numbers, each value merged down over
    // data rows read in every row it covers. Throws ExcelIOError::unzipFailed
    // for a shared-string cell when the workbook has no shared-strings table,
    // and invalidFile when the sheet would exceed its cell limit.
    //
    // A whole part held in memory, its numbers shown plainly; also throws
    // unzipFailed when the part is not UTF-8.
    QList<NumberedRow> parse(const QByteArray& xml, const std::optional<QStringList>& shared);
    // The part as it is read, numeric cells shown as their styles format
    // them; the caller checks the input's end.
    QList<NumberedRow> parse(XmlInput& input, const std::optional<QStringList>& shared,
                             const XlsxCellStyles& styles, bool date1904);

    static std::optional<int> columnIndex(QStringView reference);

    // After parse: the cells that hold a formula but no value, as
    // (row number, 0-based column) in order.
    QList<std::pair<int, int>> takeFormulasWithoutResult();

    // Before parse: the workbook asks for every formula to be computed when
    // it is opened, so the values beside them are placeholders (XlsxWriter
    // writes 0), not results.
    void setResultsStale(bool stale) { resultsStale_ = stale; }

private:
    enum class CellType : std::uint8_t { number, shared, boolean, inlineString, formulaString };

    void startRow(const XmlPullScanner& scanner);
    void endRow();
    void startCell(const XmlPullScanner& scanner);
    void endCell();
    QString decodeCell();
    QString decodeUncached();
    QString sharedText();
    QString numberText(std::string_view text) const;
    void padRow(qsizetype length);

    const std::optional<QStringList>* shared_ = nullptr;
    const XlsxCellStyles* styles_ = nullptr;
    bool date1904_ = false;
    QList<NumberedRow> rows_;
    QStringList currentRow_;
    qsizetype lastRowLength_ = 0; // room for the next row
    int currentRowNumber_ = 0;
    qsizetype currentCol_ = 0;
    CellType currentType_ = CellType::number;
    long long currentStyle_ = 0;
    std::string currentText_;
    std::string scratch_;
    CellTextCache cache_;
    SheetMerges merges_;
    bool inValue_ = false;
    bool cellHasFormula_ = false;
    bool cellHasValue_ = false;
    bool resultsStale_ = false;
    QList<std::pair<int, int>> formulasWithoutResult_;
    int phoneticDepth_ = 0; // inside <rPh>: a reading aid, not part of the text
    qsizetype cellCount_ = 0;
    qsizetype maxCells_;
};
