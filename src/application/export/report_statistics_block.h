#pragma once

#include "application/export/report_export_blocks.h"
#include "application/statistics/class_selector_statistics_service.h"
#include "domain/entities/form_field.h"
#include "domain/entities/saved_record.h"

#include <QList>

#include <memory>

namespace sk {

// What the report blocks need of the class selector statistics service: the model of one
// statistics field over one record's rows. The service computes; the export only chooses the
// rows and passes the model on.
class ReportStatisticsModelBuilder {
public:
    struct Built {
        std::shared_ptr<const StatisticsRenderModel> model;
        bool hasBreakdownRows = false;  // the model lists at least one breakdown row
    };

    virtual ~ReportStatisticsModelBuilder() = default;

    // The service's record model of the statistics field, its source resolved among allFields,
    // counted over the rows in their order.
    virtual Built buildRecordModel(const QList<FormField>& allFields, const FormField& statisticsField,
                                   const StatisticsRecordRows& rows) const = 0;
};

// The class selector statistics service as the report blocks call it.
class ServiceReportStatisticsModels final : public ReportStatisticsModelBuilder {
public:
    // Borrows the service, which must outlive this.
    explicit ServiceReportStatisticsModels(const ClassSelectorStatisticsService& service)
        : service_(service) {}

    Built buildRecordModel(const QList<FormField>& allFields, const FormField& statisticsField,
                           const StatisticsRecordRows& rows) const override;

private:
    const ClassSelectorStatisticsService& service_;
};

// The statistics block of one statistics field of the record. The rows are the record's
// students (values and input states as saved), or the list rows when the source is a fields
// list. A model without breakdown rows for a source that offers values is built again from a
// copy of the field whose breakdown is seeded with one row per source value, so the export
// shows counts where the teacher never set the breakdown up. Options that cannot be read count
// as not connected.
ReportStatisticsBlock buildStatisticsReportBlock(const SavedRecord& record, const FormField& field,
                                                 const QList<FormField>& allFields,
                                                 const ReportStatisticsModelBuilder& statistics);

}  // namespace sk
