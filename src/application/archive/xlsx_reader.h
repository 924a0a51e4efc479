#pragma once

#include "application/archive/zip_archive.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QString>

#include <limits>
#include <optional>
#include <vector>

namespace sk {

// One cell that a sheet lists: its column (0 for A) and its value as text, none when the cell is
// there without a value. Text is as typed (shared, inline and formula strings; rich text joined);
// a number is its shortest text ("12", "2.5", "1e+20"), dates and times included, which a
// workbook keeps as numbers; a boolean is "TRUE" or "FALSE"; an error is its code ("#N/A").
struct XlsxCell {
    int column = 0;
    std::optional<QString> value;

    bool operator==(const XlsxCell&) const = default;
};

// One row that a sheet lists: its index (0 for row 1) and its cells in column order.
struct XlsxRow {
    int index = 0;
    std::vector<XlsxCell> cells;

    // The cell in the column, or null when the row lists none there.
    const XlsxCell* cell(int column) const;
    bool operator==(const XlsxRow&) const = default;
};

struct XlsxSheet {
    QString name;
    std::vector<XlsxRow> rows;  // in row order; rows the sheet does not list are not here

    bool operator==(const XlsxSheet&) const = default;
};

// The sheets of a workbook, in the workbook's order.
struct XlsxWorkbook {
    std::vector<XlsxSheet> sheets;

    bool operator==(const XlsxWorkbook&) const = default;
};

// A sheet's own limits: columns A to XFD, rows 1 to 1,048,576. A reference past them makes a bad file.
inline constexpr int kXlsxMaxColumns = 16'384;
inline constexpr int kXlsxMaxRows = 1'048'576;

// What reading one workbook may take; every figure is checked while the parts are read, before what
// it bounds is kept. The defaults fit any workbook a spreadsheet program writes.
struct XlsxReadLimits {
    ZipLimits zip;                               // the parts, inflated
    int maxSheets = std::numeric_limits<int>::max();  // read in the workbook's order; the others are not inflated
    int columnsRead = kXlsxMaxColumns;           // cells from this column on (0 for A) are passed over, not kept
    qsizetype maxRows = kXlsxMaxRows;            // rows kept, every sheet together
    qsizetype maxCells = 4'000'000;              // cells kept, every sheet together
    qsizetype maxSharedStrings = 2'000'000;      // entries of the shared strings part
    qsizetype maxValueLength = 32'767;           // UTF-16 code units of one value: no cell of a spreadsheet holds more
};

// Why a workbook could not be read: its ZIP could not be (`zip`, with the ZIP error: an old
// ".xls" file is no ZIP), a part it needs is missing (`missingPart`, "xl/workbook.xml"), a part
// is no well-formed XML (`badXml`), a cell or row lies outside the sheet's limits (`outsideSheet`),
// or the workbook holds more than the limits let a read keep (`overLimit`). `detail` names the part
// and, for XML, the line and the parser's message, or the limit passed.
struct XlsxReadError {
    enum class Kind { zip, missingPart, badXml, outsideSheet, overLimit };
    Kind kind = Kind::badXml;
    std::optional<ZipError> zip;
    QString detail;

    bool operator==(const XlsxReadError&) const = default;
};

QString toText(const XlsxReadError& error);

// Reads the sheets of an Office Open XML workbook (".xlsx") from its bytes, through the ZIP layer
// and within the limits: the workbook's sheet list and relations, the shared strings, then the rows
// and cells of the first `maxSheets` sheets in the workbook's order. Styles, formulas (their cached
// values are read) and pictures are not read. A part that declares a DTD is refused as `badXml`, so
// no entity of its own is ever expanded. Pure: any thread, nothing kept.
[[nodiscard]] Result<XlsxWorkbook, XlsxReadError> readXlsxWorkbook(QByteArray bytes, const XlsxReadLimits& limits = {});

}  // namespace sk
