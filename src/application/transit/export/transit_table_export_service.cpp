/*
 * Produces the bytes of a transit table in the requested format and passes them to the save dialog
 * under a suggested name. The format builders are thin wrappers that add the service's clock, zone
 * or document factory to free functions, and they can be called alone. A full export builds first
 * and asks for a location afterwards, so a failed build never opens the dialog. Both saving paths
 * end in one private method, which treats a cancelled dialog as success.
 */
#include "application/transit/export/transit_table_export_service.h"

#include "application/export/export_file_names.h"
#include "application/export/export_file_save.h"
#include "application/transit/export/transit_table_package_json.h"
#include "application/transit/export/transit_table_pdf.h"
#include "application/transit/export/transit_table_workbook.h"
#include "core/time/clock.h"
#include "domain/common/unicode_text.h"

namespace sk {

QString TransitTableExportService::buildFilename(const QString& className, TransitTableExportFormat format,
                                                 const TransitTable& table) const {
    QStringList parts;
    // Blank parts are dropped before joining, so no double spaces arise: class "4A", a blank
    // subject and topic "Algebra" give "4A Algebra".
    for (const QString& part : {exportedClassName(table, className), exportedSubjectName(table), table.topicName}) {
        const QString trimmed = trimUnicode(part);
        if (!trimmed.isEmpty()) parts << trimmed;
    }
    return buildDefaultExportFilename(parts_.clock.now(), transitTableExportExtension(format),
                                      parts.join(QLatin1Char(' ')), parts_.localZone);
}

QByteArray TransitTableExportService::buildKfrmBytes(const TransitTableExportInput& input) const {
    return transitTablePackageBytes(input, parts_.clock.now());
}

QCoro::Task<Result<QByteArray, ExportError>> TransitTableExportService::buildPdfBytes(
    TransitTableExportInput input) const {
    // Nothing is awaited in this body, so once started the PDF is built in one go on the calling
    // thread; `input` is taken by value and therefore lives in the coroutine's own frame.
    co_return transitTablePdfBytes(input, parts_.documents, parts_.localZone);
}

Result<QByteArray, ExportError> TransitTableExportService::buildXlsxBytes(const TransitTableExportInput& input) const {
    return transitTableWorkbookBytes(input, parts_.localZone);
}

std::vector<QStringList> TransitTableExportService::buildGridRows(const std::optional<TransitSheet>& sheet,
                                                                  const QList<Student>& students,
                                                                  const TransitTable& table) const {
    return transitTableGridRows(sheet, students, table, parts_.localZone);
}

QCoro::Task<Result<TransitTableExportResult, ExportError>> TransitTableExportService::exportTable(
    TransitTableExportFormat format, TransitTableExportInput input) const {
    // A starting value to be overwritten; each of the three formats assigns its own result below.
    Result<QByteArray, ExportError> bytes = Success(QByteArray());
    switch (format) {
        case TransitTableExportFormat::kfrm: bytes = Success(buildKfrmBytes(input)); break;
        case TransitTableExportFormat::pdf: {
            // The task gets a copy of `input`, which is still needed afterwards for the class name
            // and table in the file name.
            auto building = buildPdfBytes(input);
            bytes = co_await std::move(building);
            break;
        }
        case TransitTableExportFormat::xlsx: bytes = buildXlsxBytes(input); break;
    }
    if (bytes.isFailure()) co_return Failure(bytes.error());
    // The name is made after the bytes, so its time is read later than the `exportedAt` of a table
    // file and can fall in the next minute.
    auto saved = save(buildFilename(input.className, format, input.table), bytes.value(), format);
    if (saved.isFailure()) co_return Failure(saved.error());
    co_return Success(TransitTableExportResult{saved.value()});
}

Result<QString, ExportError> TransitTableExportService::savePdf(const QString& suggestedName,
                                                               const QByteArray& bytes) const {
    return save(suggestedName, bytes, TransitTableExportFormat::pdf);
}

Result<QString, ExportError> TransitTableExportService::save(const QString& suggestedName, const QByteArray& bytes,
                                                            TransitTableExportFormat format) const {
    auto saved = saveExportWithDialog(parts_.saveDialog, QStringLiteral("Save export"), suggestedName, bytes,
                                      transitTableExportFilter(format));
    // Cancelling is the user's choice, not an error: it becomes an empty path, which exportTable
    // passes on as a success. Callers must test for the empty path before using it as a file;
    // other errors pass through unchanged.
    if (saved.isFailure() && saved.error().isCancelled()) return Success(QString());
    return saved;
}

}  // namespace sk
