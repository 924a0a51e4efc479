#pragma once

#include "application/export/report_statistics_block.h"

#include <QList>

namespace sk::test {

// Stands in for the statistics service: records each call and answers whether the model has
// breakdown rows as told. It makes no model, so the blocks it feeds hold none.
class RecordingStatisticsModels final : public ReportStatisticsModelBuilder {
public:
    struct Call {
        QList<FormField> allFields;
        FormField statisticsField;
        StatisticsRecordRows rows;
    };

    explicit RecordingStatisticsModels(bool hasBreakdownRows = true) : hasBreakdownRows_(hasBreakdownRows) {}

    Built buildRecordModel(const QList<FormField>& allFields, const FormField& statisticsField,
                           const StatisticsRecordRows& rows) const override {
        calls_.append(Call{allFields, statisticsField, rows});
        return {nullptr, hasBreakdownRows_};
    }

    const QList<Call>& calls() const { return calls_; }

private:
    bool hasBreakdownRows_;
    mutable QList<Call> calls_;
};

}  // namespace sk::test
