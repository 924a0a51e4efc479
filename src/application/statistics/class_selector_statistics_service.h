#pragma once

#include "application/statistics/statistics_record_rows.h"
#include "application/statistics/statistics_render_model.h"
#include "domain/entities/form_field.h"

#include <QList>

namespace sk {

// The statistics of a statistics field: counts of the answers that its source field (a class
// selector in the current layout or a fields list) collects per student or list row, summary
// metrics, the breakdown table and the charts, as one model the views and the PDF report draw.
// Stateless and pure: it reads no storage and does not log; safe on any thread.
//
// A model that cannot be counted says why in its status and message:
//   notConnected        "NOT CONNECTED TO ANY FIELD": no source is chosen, it is not among the
//                       template's fields, or the options cannot be read;
//   incompatibleSource  the source cannot be counted, with the source's id and label;
//   noStudents          "Select a class to view statistics." ("Add at least one list row to
//                       view statistics." for a fields list) when there are no rows.
// The source label is the source field's trimmed label, else the frozen label of the
// configuration, else the English name of the source's type.
class ClassSelectorStatisticsService {
public:
    // The model over real answers: the rows' "field" answers to the source and their input
    // states for the source field, in row order. The source is looked up among
    // `templateFields`, never the statistics field itself.
    StatisticsRenderModel buildRecordModel(const QList<FormField>& templateFields,
                                           const FormField& statisticsField,
                                           const StatisticsRecordRows& rows) const;

    // The same over six sample students (statisticsPreviewRows), for the form builder.
    StatisticsRenderModel buildPreviewModel(const QList<FormField>& templateFields,
                                            const FormField& statisticsField) const;
};

}  // namespace sk
