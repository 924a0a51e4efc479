/*
 * Supplies the strings of the export and preview sheets through static functions. Those using tr()
 * are looked up on each call, so a sheet must ask again after a language change to get the new
 * wording; the QStringLiteral ones read the same in every language. Nothing is stored here.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the transit export and PDF preview sheets, in the installed language; those that
// stay English in both languages are plain literals.
class TransitExportTexts {
    // Declares a static tr() whose translation context is the class name, so existing translations
    // depend on that name.
    Q_DECLARE_TR_FUNCTIONS(TransitExportTexts)
public:
    static QString exportTitle() { return tr("Export"); }
    static QString exportSummary() { return tr("Export Summary"); }
    static QString selectFormat() { return tr("Select Format"); }
    // Singular and plural are two separate source strings, and both need a translation: 1 gives "1
    // student", while 0 and 5 give "0 students" and "5 students".
    static QString studentCount(qsizetype count) {
        return count == 1 ? tr("1 student") : tr("%1 students").arg(count);
    }
    static QString columnsExported(qsizetype count) { return QString::number(count) + QStringLiteral(" columns exported"); }
    static QString unexpectedError() { return tr("An unexpected error occurred"); }
    static QString pdfPreview() { return tr("PDF Preview"); }
    static QString generatingPdfPreview() { return tr("Generating PDF preview"); }
    static QString previewFailed() { return QStringLiteral("PDF preview could not be generated."); }
    static QString pdfExportFailed() { return tr("PDF export could not be completed."); }
    // The whole table's formats.
    static QString archiveTitle() { return QStringLiteral("Archive (.kfrm)"); }
    static QString archiveDescription() {
        return QStringLiteral("Portable table archive with the table structure, student list, and saved values.");
    }
    static QString pdfTitle() { return QStringLiteral("PDF (.pdf)"); }
    static QString pdfDescription() {
        return QStringLiteral("Printable table snapshot without the action row or action column.");
    }
    static QString excelTitle() { return QStringLiteral("Excel (.xlsx)"); }
    static QString excelDescription() {
        return QStringLiteral("Spreadsheet export of the table data without the action row or action column.");
    }
    // The preview's formats.
    static QString csvTitle() { return QStringLiteral("CSV (.csv)"); }
    // Worded apart from excelDescription, which describes the whole table's export; this one is
    // translated, the other is a fixed literal.
    static QString excelPreviewDescription() { return tr("Excel spreadsheet with formatting and typed data"); }
    static QString csvDescription() { return tr("Spreadsheet format for Excel, Google Sheets"); }
};

}  // namespace sk
