#pragma once

#include "application/export/xlsx/xlsx_sheet_names.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace sk {

// The looks a cell of an exported workbook can take.
enum class XlsxCellStyle {
    title,               // bold, 16
    summaryTitle,        // bold, 14
    sectionHeader,       // bold, 12, on #D9E2F3
    label,               // bold
    value,               // plain
    subtle,              // grey #666666
    labelBorder,         // bold, thin borders
    valueBorder,         // thin borders
    tableHeader,         // bold on #B4C7E7, thin borders
    tableCell,           // thin borders, wrapped, at the top
    tableCellCentered,   // the same, centred
    divider,             // a thin bottom border
};

// One workbook being written through libxlsxwriter: text cells only, sheets made when first
// asked for (so a workbook holds exactly the sheets that were written), each cell with a style
// unless styling is off, and one width per column, the last one set. libxlsxwriter writes only
// files, so the workbook and its scratch files live in a private temporary folder that goes with
// the writer. Not thread-safe; one writer makes one workbook.
class XlsxWorkbookWriter {
public:
    explicit XlsxWorkbookWriter(bool styled);
    ~XlsxWorkbookWriter();
    XlsxWorkbookWriter(const XlsxWorkbookWriter&) = delete;
    XlsxWorkbookWriter& operator=(const XlsxWorkbookWriter&) = delete;

    // The index of the sheet of that exact name, made (after those already made) when there is
    // none. The name must be valid (XlsxSheetNames gives such names).
    int sheet(const QString& name);
    // The names this workbook has given, to choose new ones from.
    XlsxSheetNames& names() { return names_; }

    // The text in the cell, rows and columns counted from 0. A text longer than a cell holds
    // (32,767 characters) is cut.
    void setText(int sheet, int row, int column, const QString& text, XlsxCellStyle style);
    void setColumnWidth(int sheet, int column, double width);

    // The workbook's bytes, or why it could not be written (the first failure met).
    [[nodiscard]] Result<QByteArray, QString> finish();

private:
    struct Workbook;
    std::unique_ptr<Workbook> workbook_;
    XlsxSheetNames names_;
    bool styled_;
    QString failure_;
};

}  // namespace sk
