#include "application/export/export_service.h"

#include "application/export/export_file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace sk {

QCoro::Task<Result<SavedRecordPdf, ExportError>> ExportService::renderPdf(const SavedRecord& record,
                                                                          const SavedRecordPdfOptions& options) const {
    auto rendering = pdf_.exportSingle(record, options);
    auto rendered = co_await rendering;
    if (rendered.isFailure()) {
        // Without a cancellation check the export is never cancelled: a failure is a failure.
        const std::optional<ExportError>& failure = rendered.error().failure;
        co_return Failure(failure.value_or(ExportError::pdfGeneration(QStringLiteral("cancelled"))));
    }
    co_return Success(std::move(rendered.value()));
}

QCoro::Task<Result<ExportResult, ExportError>> ExportService::exportToPdf(SavedRecord record,
                                                                          SavedRecordPdfOptions options) {
    auto rendering = renderPdf(record, options);
    auto rendered = co_await rendering;
    if (rendered.isFailure()) co_return Failure(rendered.error());
    const QString name = generatePdfFilename(record.savedAt, record.templateSnapshot.title);
    const auto saved = saveWithDialog(name, rendered.value().bytes, QStringLiteral("PDF"), QStringLiteral("pdf"));
    if (saved.isFailure()) co_return Failure(saved.error());
    co_return Success(ExportResult{saved.value(), rendered.value().warnings});
}

QCoro::Task<Result<bool, ExportError>> ExportService::printPdf(SavedRecord record, SavedRecordPdfOptions options) {
    auto rendering = renderPdf(record, options);
    auto rendered = co_await rendering;
    if (rendered.isFailure()) co_return Failure(rendered.error());
    auto printing = printer_.printPdf(generatePdfFilename(record.savedAt, record.templateSnapshot.title),
                                      rendered.value().bytes);
    const bool printed = co_await printing;
    co_return Success(printed);
}

Result<QString, ExportError> ExportService::saveWithDialog(const QString& suggestedName, const QByteArray& bytes,
                                                           const QString& label, const QString& extension) {
    const std::optional<QString> chosen =
        saveDialog_.askSavePath(QStringLiteral("Save ") + label, suggestedName, extension);
    if (!chosen || chosen->isEmpty()) return Failure(ExportError::cancelled());
    const QString path =
        resolveNonConflictingSavePath(*chosen, [](const QString& candidate) { return QFileInfo::exists(candidate); });
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Failure(ExportError::fileSave(suggestedName, QStringLiteral("the folder could not be made")));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Failure(ExportError::fileSave(suggestedName, file.errorString()));
    return Success(path);
}

}  // namespace sk
