#pragma once

// What the export benchmarks write from: saved records of classFill() (a class of 40 on a 20-field
// form) composed by the saved-record composer over an empty store in a temporary folder, never
// stored, with the attachment store over that store; and stand-ins for the statistics service and
// the chart pictures, for forms that have no statistics field.

#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/export/report_statistics_block.h"
#include "application/export/statistics_chart_capture.h"
#include "application/export/vasorec_exporter.h"
#include "application/sync/online_sync_outbox_service.h"
#include "borvstore/borv.h"
#include "data/common/borv_app_settings_store.h"
#include "data/repositories/borv_attachment_blob_repository.h"
#include "data/repositories/borv_attachment_link_repository.h"
#include "data/repositories/borv_group_repository.h"
#include "support/bench_seams.h"

#include <QList>
#include <QTemporaryDir>

#include <memory>

namespace sk::bench {

struct ComposedClassRecords {
    explicit ComposedClassRecords(int count);

    QTemporaryDir folder;
    std::unique_ptr<borv::BorvImpl> store = std::make_unique<borv::BorvImpl>();
    SteppingClock clock;
    CountingIds ids;
    SignedIn session;
    std::unique_ptr<BorvAppSettingsStore> settings;
    std::unique_ptr<BorvGroupRepository> groups;
    std::unique_ptr<BorvAttachmentBlobRepository> blobs;
    std::unique_ptr<BorvAttachmentLinkRepository> links;
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<BlobReferenceCheck> references;
    std::unique_ptr<AttachmentService> attachments;
    std::unique_ptr<VasoRecExporter> sizer;
    QList<SavedRecord> records;
};

// No statistics field in the form: the model builder is never asked.
class NoStatistics final : public ReportStatisticsModelBuilder {
public:
    Built buildRecordModel(const QList<FormField>&, const FormField&, const StatisticsRecordRows&) const override {
        return {};
    }
};

// Nor a chart to draw.
class NoCharts final : public StatisticsChartCapture {
public:
    QCoro::Task<std::optional<QByteArray>> captureVisual(StatisticsVisualDisplay) override { co_return std::nullopt; }
};

}  // namespace sk::bench
