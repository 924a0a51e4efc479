/*
 * Fixes the kind and the message that each tested export failure gets from its factory function,
 * and that the parts of a save failure can be read back separately.
 */
#include "application/export/export_error.h"

#include <gtest/gtest.h>

namespace sk {
namespace export_error_test {
namespace {

TEST(ExportErrorTest, EachKindSaysWhatFailedInItsOwnWords) {
    struct Case {
        ExportError error;
        ExportError::Kind kind;
        const char* message;
    };
    // Each row writes the message out in full, so a detail that is dropped, or a file name and
    // detail that change places, shows up here. With "Math Quiz.pdf" and "permission denied" the
    // name must come first.
    const Case cases[] = {
        {ExportError::noRecords(), ExportError::Kind::noRecords, "No records provided for export"},
        {ExportError::fileCreation(QStringLiteral("disk full")), ExportError::Kind::fileCreation,
         "Failed to create export file: disk full"},
        {ExportError::fileSave(QStringLiteral("Math Quiz.pdf"), QStringLiteral("permission denied")),
         ExportError::Kind::fileSave, "Failed to save file to Math Quiz.pdf: permission denied"},
        {ExportError::fileShare(QStringLiteral("no share target")), ExportError::Kind::fileShare,
         "Unable to share file: no share target"},
        {ExportError::pdfGeneration(QStringLiteral("font missing")), ExportError::Kind::pdfGeneration,
         "Failed to generate PDF: font missing"},
        {ExportError::xlsxGeneration(QStringLiteral("sheet name")), ExportError::Kind::xlsxGeneration,
         "Failed to generate XLSX: sheet name"},
        {ExportError::cancelled(), ExportError::Kind::cancelled, "Export was cancelled"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(row.error.kind(), row.kind);
        EXPECT_EQ(row.error.message(), QString::fromUtf8(row.message));
        EXPECT_EQ(toText(row.error), row.error.message());
        // Checked on every row, so that a real failure can't pass for a cancelled export.
        EXPECT_EQ(row.error.isCancelled(), row.kind == ExportError::Kind::cancelled);
    }
}

TEST(ExportErrorTest, ASaveFailureKeepsTheFileNameAndDetailApart) {
    const ExportError error =
        ExportError::fileSave(QStringLiteral("/home/cikgu/Report.pdf"), QStringLiteral("gone"));
    // The name comes back as it was passed in, folders included; it isn't cut to "Report.pdf".
    EXPECT_EQ(error.fileName(), QStringLiteral("/home/cikgu/Report.pdf"));
    EXPECT_EQ(error.detail(), QStringLiteral("gone"));
}

}  // namespace
}  // namespace export_error_test
}  // namespace sk
