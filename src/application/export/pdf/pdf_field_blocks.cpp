/*
 * Turns one report block into a flat list of PDF elements that the caller places in order. Data
 * fields enter through commonFieldBlockElements, which leaves out hidden empty slots, hands
 * full-width and mixed picture fields to the image block functions, and builds the others as a
 * label, description and value. Layout fields enter through nonDataBlockElements, which switches
 * on the field type. Nothing is kept between calls: the field's own options and the record's
 * template snapshot decide the layout each time. The table cell helpers at the end are independent
 * of both paths.
 */
#include "application/export/pdf/pdf_field_blocks.h"

#include "application/export/export_field_layout.h"
#include "application/export/export_field_visibility.h"
#include "application/export/pdf/box_element.h"
#include "application/export/pdf/column_element.h"
#include "application/export/pdf/padding_element.h"
#include "application/export/pdf/page_break_element.h"
#include "application/export/pdf/pdf_image_blocks.h"
#include "application/export/pdf/row_element.h"
#include "application/export/pdf/text_element.h"
#include "application/export/report_field_texts.h"
#include "application/export/report_image_layout.h"
#include "core/logging/log.h"
#include "domain/schema/layout_sanitizers.h"

namespace sk {
namespace {

// Shared by one-line data fields and one-line section headers, so that with the 12 pt spacer their
// right-hand parts both start 142 pt from the left.
constexpr double kFixedLeftWidth = 130;

const pdf::TextStyle kValueStyle{.size = 10};
const pdf::TextStyle kLabelStyle{.size = 10, .bold = true};
const pdf::TextStyle kDescriptionStyle{.size = 9, .colour = pdf::kSecondaryTextGrey};
const pdf::TextStyle kSectionDescriptionStyle{.size = 10, .colour = pdf::kSecondaryTextGrey};

// An empty value becomes a single space, so the text element is not handed an empty string.
QString valueOrSpace(const QString& value) { return value.isEmpty() ? QStringLiteral(" ") : value; }

double oneLineReduction(const SavedRecord& record) {
    return resolveOneLineExportHeightReductionPt(record.templateSnapshot.oneLineExportHeightPt);
}

// The left part stacks label and description, and the value takes the width that remains through
// flex. With neither of them there is no row at all, and the value starts at the left edge. The
// empty value is replaced by a space before the prefix is applied, so the prefix function sees the
// space and not an empty string.
pdf::Element oneLineFieldRow(const ReportCommonFieldBlock& block, const std::optional<QString>& primary,
                             const std::optional<QString>& secondary) {
    const QString value = prefixOneLineExportValue(block.field, valueOrSpace(block.displayValue));
    if (!primary && !secondary) return pdf::text(value, kValueStyle);
    std::vector<pdf::Element> left;
    if (primary) left.push_back(pdf::text(*primary, kLabelStyle));
    if (secondary) {
        if (primary) left.push_back(pdf::gap(3));
        left.push_back(pdf::text(*secondary, kDescriptionStyle));
    }
    pdf::Element leftPart = pdf::column(std::move(left));
    if (usesFixedLeftExportLayout(block.field)) leftPart = pdf::box({.width = kFixedLeftWidth}, std::move(leftPart));
    return pdf::row({leftPart, pdf::box({.width = 12, .height = 0}), pdf::flex(1, pdf::text(value, kValueStyle))});
}

pdf::Element fieldBody(const ReportCommonFieldBlock& block, const std::vector<AttachmentWithBlob>& fieldAttachments,
                       const RecordAttachmentExportData& attachments, double contentWidth) {
    if (block.field.type == FormFieldType::image) {
        return imageGridBody(block.field, fieldAttachments, attachments, contentWidth);
    }
    return pdf::text(valueOrSpace(block.displayValue), kValueStyle);
}

// The stacked form ends in fieldBody, which is where an image field gets its grid. The one-line
// form bypasses fieldBody and prints the display value only, so the one-line test has to come
// first.
pdf::Element standardOrOneLineBlock(const ReportCommonFieldBlock& block,
                                    const std::vector<AttachmentWithBlob>& fieldAttachments,
                                    const RecordAttachmentExportData& attachments, const SavedRecord& record,
                                    double contentWidth) {
    const std::optional<QString> primary = reportFieldPrimaryText(block.field);
    const std::optional<QString> secondary = reportFieldSecondaryText(block.field);
    if (usesOneLineTextFieldExportLayout(block.field)) {
        // The template's reduction is split evenly between the space above and below: a reduction
        // of 2 gives 1 pt on each side instead of 2, so the block is 2 pt lower in all. The
        // padding stays at or above zero only while the reduction is at most 4.
        const double p = 2 - oneLineReduction(record) / 2;
        return pdf::padding({0, p, 0, p}, oneLineFieldRow(block, primary, secondary));
    }
    std::vector<pdf::Element> stack;
    if (primary) stack.push_back(pdf::text(*primary, kLabelStyle));
    if (secondary) {
        stack.push_back(pdf::gap(3));
        stack.push_back(pdf::text(*secondary, kDescriptionStyle));
    }
    // This gap separates the heading from the body, so a field without label and description
    // starts directly with its body.
    if (primary || secondary) stack.push_back(pdf::gap(6));
    stack.push_back(fieldBody(block, fieldAttachments, attachments, contentWidth));
    const double below = block.field.type == FormFieldType::image ? 4 : 10;
    return pdf::padding({0, 0, 0, below}, pdf::column(std::move(stack)));
}

// Text of blanks alone counts as empty after trimming. When both texts are empty the list is empty
// too, so the block prints nothing; the 4 pt gap appears only between two texts.
std::vector<pdf::Element> semanticMarker(const FormField& field, double titleSize) {
    std::vector<pdf::Element> elements;
    const QString label = field.label.value_or(QString()).trimmed();
    const QString description = field.description.value_or(QString()).trimmed();
    if (!label.isEmpty()) elements.push_back(pdf::text(label, {.size = titleSize, .bold = true}));
    if (!description.isEmpty()) {
        if (!label.isEmpty()) elements.push_back(pdf::gap(4));
        elements.push_back(pdf::text(description, kSectionDescriptionStyle));
    }
    return elements;
}

// A part is shown only when its export option allows it and its trimmed text is not empty. The
// one-line form returns a single padded row, while the stacked form returns separate elements
// without padding of its own.
std::vector<pdf::Element> sectionHeader(const FormField& field, const SavedRecord& record) {
    const QString label = field.label.value_or(QString()).trimmed();
    const QString description = field.description.value_or(QString()).trimmed();
    const bool showLabel = showSectionHeaderLabelInExport(field) && !label.isEmpty();
    const bool showDescription = showSectionHeaderDescriptionInExport(field) && !description.isEmpty();
    if (!showLabel && !showDescription) return {};
    const pdf::TextStyle labelStyle{.size = 14, .bold = true};
    if (usesOneLineExportLayout(field)) {
        std::vector<pdf::RowChild> parts;
        if (showLabel) {
            pdf::Element labelText = pdf::text(label, labelStyle);
            if (usesFixedLeftExportLayout(field)) labelText = pdf::box({.width = kFixedLeftWidth}, std::move(labelText));
            parts.emplace_back(std::move(labelText));
        }
        if (showLabel && showDescription) parts.emplace_back(pdf::box({.width = 12, .height = 0}));
        if (showDescription) {
            parts.push_back(pdf::flex(1, pdf::text(prefixOneLineExportValue(field, description), kSectionDescriptionStyle)));
        }
        // Here the whole reduction comes off the space below, unlike in one-line data fields,
        // where it is halved: a reduction of 4 leaves 6 pt.
        return {pdf::padding({0, 0, 0, 10 - oneLineReduction(record)}, pdf::row(std::move(parts)))};
    }
    std::vector<pdf::Element> elements;
    if (showLabel) elements.push_back(pdf::text(label, labelStyle));
    if (showDescription) {
        if (showLabel) elements.push_back(pdf::gap(4));
        elements.push_back(pdf::text(description, kSectionDescriptionStyle));
    }
    return elements;
}

}  // namespace

std::vector<pdf::Element> commonFieldBlockElements(const ReportCommonFieldBlock& block,
                                                   const RecordAttachmentExportData& attachments,
                                                   const SavedRecord& record, double contentWidth) {
    const std::vector<AttachmentWithBlob>& fieldAttachments = attachments.attachmentsOf(block.field.id);
    // This test runs before the others, since every later path returns at least one element, even
    // for a field without attachments.
    if (shouldSkipEmptyFooterSlotInExport(block.field, static_cast<qsizetype>(fieldAttachments.size()))) {
        log(QStringLiteral("Skipping field block fieldId=%1 type=%2 dueToHiddenEmptyAttachment")
                .arg(block.field.id, formFieldTypeName(block.field.type)),
            QStringLiteral("SavedRecordPdfExporter"));
        return {};
    }
    // The full-width and mixed builders add the label and description themselves and fetch the
    // attachments by field id. They must therefore return here, or standardOrOneLineBlock would
    // print the heading a second time.
    if (block.field.type == FormFieldType::image && useFullWidthImageLayoutInExport(block.field)) {
        return fullWidthImageFieldElements(block.field, attachments, contentWidth);
    }
    if (block.field.type == FormFieldType::fileAndImages) {
        return mixedFieldElements(block.field, attachments, contentWidth);
    }
    std::vector<pdf::Element> elements;
    // The page break request goes in front of the whole block, so that the label moves to the next
    // page together with its images and is not left behind.
    if (const std::optional<double> freeSpace = imageBlockMinimumFreeSpace(block.field, fieldAttachments, contentWidth)) {
        elements.push_back(pdf::pageBreakUnlessFree(*freeSpace));
    }
    elements.push_back(standardOrOneLineBlock(block, fieldAttachments, attachments, record, contentWidth));
    return elements;
}

std::vector<pdf::Element> nonDataBlockElements(const ReportNonDataBlock& block, const SavedRecord& record,
                                               double contentWidth) {
    const FormField& field = block.field;
    switch (field.type) {
    case FormFieldType::section: return semanticMarker(field, 15);
    case FormFieldType::pageBreak: return semanticMarker(field, 17);
    case FormFieldType::sectionHeader: return sectionHeader(field, record);
    case FormFieldType::divider:
        // The 0.8 pt line is centred in a box 16 pt high, which leaves 7.6 pt of blank above and
        // below it.
        return {pdf::box({.width = contentWidth, .height = 16, .align = pdf::Alignment::center()},
                         pdf::box({.width = contentWidth, .height = 0.8, .fill = QColor(69, 90, 100)}))};
    case FormFieldType::spacer: return {pdf::gap(sanitizeSpacerHeightPx(field.option("height")))};
    default: return {};
    }
}

// The parameter is a copy, so replacing in place does not alter the caller's string.
QString sanitizePdfText(QString text) { return text.replace(QChar(0x2014), QLatin1Char('-')); }

// The child is taken as it is: only tableCell replaces em dashes, so a caller that builds its own
// text element for a cell has to call sanitizePdfText first.
pdf::Element tableCellOf(pdf::Element child) { return pdf::padding(pdf::Insets::all(8), std::move(child)); }

pdf::Element tableCell(const QString& text, bool isHeader, pdf::HAlign align) {
    return tableCellOf(pdf::text(sanitizePdfText(text), {.size = 8, .bold = isHeader, .align = align}));
}

}  // namespace sk
