#pragma once

#include "application/statistics/statistics_record_rows.h"
#include "application/statistics/statistics_render_model.h"
#include "domain/entities/form_field.h"
#include "domain/entities/saved_record.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

namespace sk {

// The export form of one saved record: an ordered list of blocks, one per field of its frozen
// template and one for the custom page footer. The PDF and XLSX writers draw only from these
// values; every decision about what a field becomes is taken when the blocks are built
// (report_export_layout.h). All blocks are plain values.

// One data field with its formatted value ("" when empty).
struct ReportCommonFieldBlock {
    FormField field;  // rebuilt from the record's snapshot, or made for a custom footer slot
    QString displayValue;

    bool operator==(const ReportCommonFieldBlock&) const = default;
};

// A field without a value: section header, divider, spacer, section or page break.
struct ReportNonDataBlock {
    FormField field;

    bool operator==(const ReportNonDataBlock&) const = default;
};

// The statistics block of one statistics field: the statistics service's model of it, which the
// export only passes on to the writers.
struct ReportStatisticsBlock {
    // The statistics field; a copy carrying seeded breakdown rows when it had none to show.
    FormField field;
    StatisticsRecordRows rows;
    std::shared_ptr<const StatisticsRenderModel> model;
};

enum class ReportClassSelectorColumnKind { rowNumber, studentName, studentCode, fieldValue, note };

struct ReportClassSelectorColumn {
    QString key;  // the key of the column's cell in each row's values
    QString label;
    ReportClassSelectorColumnKind kind = ReportClassSelectorColumnKind::fieldValue;

    bool operator==(const ReportClassSelectorColumn&) const = default;
};

struct ReportClassSelectorRow {
    StudentSnapshot student;  // for a fields list: the row's id and label
    // Display texts by column key. A row may hold keys no column shows; a column whose key is
    // missing shows "" (QMap::value).
    QMap<QString, QString> values;

    bool operator==(const ReportClassSelectorRow&) const = default;
};

struct ReportClassSelectorHeaderCell {
    QString text;
    int span = 1;  // table columns covered, at least 1

    bool operator==(const ReportClassSelectorHeaderCell&) const = default;
};

// One stacked header row of a records-compiler table; its spans add up to the column count.
struct ReportClassSelectorHeaderRow {
    QList<ReportClassSelectorHeaderCell> cells;
    bool isFilterRow = false;

    bool operator==(const ReportClassSelectorHeaderRow&) const = default;
};

// The per-student table of a class selector, or the per-row table of a fields list.
struct ReportClassSelectorBlock {
    FormField field;
    std::optional<QString> className;  // the record's class; none for fields lists
    QList<ReportClassSelectorColumn> columns;
    QList<ReportClassSelectorRow> rows;
    // The current-layout configuration (a fields list's class-selector view); none for a class
    // selector in the legacy slot layout.
    std::optional<ClassSelectorFieldConfig> config;
    bool isRecordsCompiler = false;
    QList<ReportClassSelectorHeaderRow> headerRows;  // records-compiler tables only
    QString emptyMessage;                            // shown instead of rows when there are none
};

struct ReportCustomFooterColumn {
    QString label;          // the footer block's trimmed label, or "Footer Content"
    double labelGap = 8.0;  // points between the label and the first entry
    QList<ReportCommonFieldBlock> entries;

    bool operator==(const ReportCustomFooterColumn&) const = default;
};

struct ReportCustomFooterBlock {
    QList<ReportCustomFooterColumn> columns;  // one per visible footer block, never empty

    bool operator==(const ReportCustomFooterBlock&) const = default;
};

using ReportExportBlock = std::variant<ReportCommonFieldBlock, ReportNonDataBlock, ReportStatisticsBlock,
                                       ReportClassSelectorBlock, ReportCustomFooterBlock>;

// The texts a writer puts above a per-student table.
struct ReportBlockHeading {
    std::optional<QString> primaryText;
    std::optional<QString> secondaryText;
    std::optional<QString> className;

    bool operator==(const ReportBlockHeading&) const = default;
};

// How the images of one image field are laid out, in points.
struct ImageAttachmentLayout {
    int rowCount = 1;
    double itemWidth = 0.0;
    double imageHeight = 0.0;
    double spacing = 3.0;        // between cells and between rows
    double captionHeight = 0.0;  // below each image row: 14 when names or captions show

    bool operator==(const ImageAttachmentLayout&) const = default;
};

}  // namespace sk
