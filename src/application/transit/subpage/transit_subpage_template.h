#pragma once

#include "application/transit/subpage/transit_column.h"
#include "core/time/timestamp.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_template.h"
#include "domain/entities/transit/transit_table.h"

#include <QString>

#include <optional>

namespace sk {

// A transit column shown as a small form: one class selector whose cells are the column's star
// choices, and one statistics field over it.

// The column's class selector ("transit-column-field-" + key, order 0): star choices of the
// column's options without a default, a mid-grey empty outline, symbols shown, profile pictures,
// and notes with up to 4 images (9 asked, the most a note keeps). A TP column compiles the page's
// subtopics instead (up to 9, with their dates and labels under the table language's headers),
// which leaves it without notes. The column's star-choice settings are taken as `resolveTransitColumn`
// gives them, normalised.
FormField buildTransitColumnClassSelectorField(const TransitColumn& column, const TransitTable& table);

// A copy of the starter form's statistics field with the id, order 1, and its options connected
// to the class selector (`sourceFieldId`, `frozenSourceLabel`); the rest of its options kept.
FormField buildTransitSubpageStatisticsField(const QString& fieldId, const QString& sourceFieldId,
                                             const QString& frozenSourceLabel,
                                             const FormField& statisticsField);

// The column's statistics field: from the first statistics field of the (localised) starter
// form, else a new one labelled `fallbackLabel` ("Statistics" / "Statistik") with empty options.
FormField transitColumnStatisticsField(const TransitColumn& column, const FormField& classSelectorField,
                                       const FormTemplate& localizedStarter, const QString& fallbackLabel);

// A template of the class selector and, with `includeStatistics`, the statistics field: an empty
// note, version 1, created and updated at `time`, every other setting at its default.
FormTemplate buildTransitSubpageExportTemplate(FormField classSelectorField, bool includeStatistics,
                                               FormField statisticsField, const QString& templateId,
                                               const Timestamp& time, const QString& title);

// "<subject> - <column label>".
QString transitSubpageTemplateTitle(const TransitTable& table, const TransitColumn& column);

// The export template as a saved subpage record keeps it: "transit-saved-subpage-tp" titled "TP"
// or "transit-saved-subpage-rpm" titled "RPM", whatever the table.
FormTemplate buildSavedSubpageTemplate(const FormTemplate& exportTemplate, bool tpColumn);

}  // namespace sk
