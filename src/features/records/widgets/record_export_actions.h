/*
 * Puts an abstract interface between the export controller and the export service, with one
 * adapter that forwards to the real service. Each call takes its records by value and returns a
 * task to be awaited. Saving calls answer with an ExportResult, while sharing and printing answer
 * with a bool; all of them report errors as an ExportError inside the Result.
 */
#pragma once

#include "application/export/export_service.h"

namespace sk {

// What the record export sheet asks of the export service: the same seven calls, with the same
// answers. The program hands in `ExportServiceActions`; a test can hand in calls of its own.
class RecordExportActions {
public:
    // Virtual, so that an implementation can be destroyed through a pointer to this base.
    virtual ~RecordExportActions() = default;

    // The list is taken by value, so an implementation can keep it for as long as its task runs,
    // whatever happens to the caller's own list.
    virtual QCoro::Task<Result<ExportResult, ExportError>> exportToVasoRec(QList<SavedRecord> records) = 0;
    virtual QCoro::Task<Result<ExportResult, ExportError>> exportToCsv(QList<SavedRecord> records,
                                                                       bool includeMetadata) = 0;
    virtual QCoro::Task<Result<ExportResult, ExportError>> exportToXlsx(QList<SavedRecord> records,
                                                                        XlsxExportOptions options) = 0;
    virtual QCoro::Task<Result<ExportResult, ExportError>> exportToPdf(QList<SavedRecord> records,
                                                                       SavedRecordPdfOptions options) = 0;
    // RecordExportController offers sharing for XLSX and PDF only, and printing for PDF only,
    // which is why there is no share call for the other formats.
    virtual QCoro::Task<Result<bool, ExportError>> shareXlsx(QList<SavedRecord> records,
                                                             XlsxExportOptions options) = 0;
    virtual QCoro::Task<Result<bool, ExportError>> sharePdf(QList<SavedRecord> records,
                                                            SavedRecordPdfOptions options) = 0;
    virtual QCoro::Task<Result<bool, ExportError>> printPdf(QList<SavedRecord> records,
                                                            SavedRecordPdfOptions options) = 0;
};

// The calls passed straight to the program's export service, which must outlive this.
class ExportServiceActions final : public RecordExportActions {
public:
    explicit ExportServiceActions(ExportService& service) : service_(service) {}

    // Not a coroutine itself: it hands back the service's own task, as do the other overrides.
    // Whatever the service throws while making the task therefore reaches the caller directly.
    QCoro::Task<Result<ExportResult, ExportError>> exportToVasoRec(QList<SavedRecord> records) override {
        return service_.exportToVasoRec(std::move(records));
    }
    QCoro::Task<Result<ExportResult, ExportError>> exportToCsv(QList<SavedRecord> records,
                                                               bool includeMetadata) override {
        return service_.exportToCsv(std::move(records), includeMetadata);
    }
    QCoro::Task<Result<ExportResult, ExportError>> exportToXlsx(QList<SavedRecord> records,
                                                                XlsxExportOptions options) override {
        return service_.exportToXlsx(std::move(records), options);
    }
    QCoro::Task<Result<ExportResult, ExportError>> exportToPdf(QList<SavedRecord> records,
                                                               SavedRecordPdfOptions options) override {
        return service_.exportToPdf(std::move(records), std::move(options));
    }
    QCoro::Task<Result<bool, ExportError>> shareXlsx(QList<SavedRecord> records, XlsxExportOptions options) override {
        return service_.shareXlsx(std::move(records), options);
    }
    QCoro::Task<Result<bool, ExportError>> sharePdf(QList<SavedRecord> records, SavedRecordPdfOptions options) override {
        return service_.sharePdf(std::move(records), std::move(options));
    }
    QCoro::Task<Result<bool, ExportError>> printPdf(QList<SavedRecord> records, SavedRecordPdfOptions options) override {
        return service_.printPdf(std::move(records), std::move(options));
    }

private:
    // Held by reference and not owned; destroying the adapter leaves the service as it is.
    ExportService& service_;
};

}  // namespace sk
