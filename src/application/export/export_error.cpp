/*
 * Makes the error values of an export and turns them into sentences. Each factory fixes the kind
 * and fills only the texts that kind uses, and `message()` later picks the sentence by kind and
 * joins those texts in.
 */
#include "application/export/export_error.h"

#include <utility>

namespace sk {

// The constructor is private, so new errors come from the factories and a text that a kind does
// not use stays empty.
ExportError::ExportError(Kind kind, QString fileName, QString detail)
    : kind_(kind), fileName_(std::move(fileName)), detail_(std::move(detail)) {}

ExportError ExportError::noRecords() { return ExportError(Kind::noRecords, {}, {}); }

ExportError ExportError::fileCreation(const QString& detail) {
    return ExportError(Kind::fileCreation, {}, detail);
}

ExportError ExportError::fileSave(const QString& fileName, const QString& detail) {
    return ExportError(Kind::fileSave, fileName, detail);
}

ExportError ExportError::fileShare(const QString& detail) { return ExportError(Kind::fileShare, {}, detail); }

ExportError ExportError::pdfGeneration(const QString& detail) {
    return ExportError(Kind::pdfGeneration, {}, detail);
}

ExportError ExportError::xlsxGeneration(const QString& detail) {
    return ExportError(Kind::xlsxGeneration, {}, detail);
}

ExportError ExportError::cancelled() { return ExportError(Kind::cancelled, {}, {}); }

QString ExportError::message() const {
    // The switch has no default, so a compiler that checks enum switches can point out a new kind
    // without a sentence.
    switch (kind_) {
        case Kind::noRecords:
            return QStringLiteral("No records provided for export");
        case Kind::fileCreation:
            return QStringLiteral("Failed to create export file: ") + detail_;
        case Kind::fileSave:
            return QStringLiteral("Failed to save file to ") + fileName_ + QStringLiteral(": ") + detail_;
        case Kind::fileShare:
            return QStringLiteral("Unable to share file: ") + detail_;
        case Kind::pdfGeneration:
            return QStringLiteral("Failed to generate PDF: ") + detail_;
        case Kind::xlsxGeneration:
            return QStringLiteral("Failed to generate XLSX: ") + detail_;
        case Kind::cancelled:
            return QStringLiteral("Export was cancelled");
    }
    // Reached only if the kind holds a value outside the enum; each listed kind has returned by
    // then.
    return {};
}

}  // namespace sk
