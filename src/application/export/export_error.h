#pragma once

#include <QString>

namespace sk {

// Why an export of saved records, or of a package, did not give the teacher a file. Every
// exporter, package builder and saver fails with one of these; the screens show `message()`,
// except for a cancelled save, which ends quietly.
class ExportError {
public:
    enum class Kind {
        noRecords,       // nothing was chosen to export
        fileCreation,    // the bytes of the file could not be made
        fileSave,        // the file could not be written where the teacher chose
        fileShare,       // the share sheet refused the file
        pdfGeneration,   // the PDF writer failed
        xlsxGeneration,  // the XLSX writer failed
        cancelled,       // the save dialog was closed without a choice
    };

    static ExportError noRecords();
    static ExportError fileCreation(const QString& detail);
    static ExportError fileSave(const QString& fileName, const QString& detail);
    static ExportError fileShare(const QString& detail);
    static ExportError pdfGeneration(const QString& detail);
    static ExportError xlsxGeneration(const QString& detail);
    static ExportError cancelled();

    Kind kind() const { return kind_; }
    bool isCancelled() const { return kind_ == Kind::cancelled; }
    // The file name of a save failure; empty for the other kinds.
    const QString& fileName() const { return fileName_; }
    // What the failing step reported; empty for noRecords and cancelled.
    const QString& detail() const { return detail_; }

    // The English sentence shown to the teacher: "No records provided for export",
    // "Failed to create export file: " + detail, "Failed to save file to " + file name + ": " +
    // detail, "Unable to share file: " + detail, "Failed to generate PDF: " + detail,
    // "Failed to generate XLSX: " + detail, "Export was cancelled".
    QString message() const;

    bool operator==(const ExportError&) const = default;

private:
    ExportError(Kind kind, QString fileName, QString detail);

    Kind kind_;
    QString fileName_;
    QString detail_;
};

inline QString toText(const ExportError& error) { return error.message(); }

}  // namespace sk
