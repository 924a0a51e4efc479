/*
 * Converts a whole form template between its domain entity and its storage record. Most members
 * are copied; fields go one by one through the form field mappers, colours change integer width,
 * and the note, the header and footer settings and the revision history become JSON texts. Reading
 * also repairs the artwork flags before it fills the rest, so a template that is read and saved
 * again can differ from its old record. A new member needs a line in both directions.
 */
#include "data/mappers/form_template_mapper.h"

#include "core/logging/log.h"
#include "data/mappers/form_field_mapper.h"
#include "data/mappers/json_text.h"
#include "data/mappers/stored_json_text.h"
#include "domain/entities/custom_footer_settings_json.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/form_note_json.h"
#include "domain/entities/form_template_revision_json.h"

namespace sk {

namespace {

std::optional<std::int64_t> colorValue(const std::optional<std::uint32_t>& color) {
    if (!color) return std::nullopt;
    // Widening from unsigned keeps the number non-negative: opaque black, 0xFF000000, is stored as
    // 4278190080.
    return static_cast<std::int64_t>(*color);
}

std::optional<std::uint32_t> color(const std::optional<std::int64_t>& value) {
    if (!value) return std::nullopt;
    // Keeps the low 32 bits, which undoes the widening above. A negative stored number works as
    // well: -16777216 gives 0xFF000000.
    return static_cast<std::uint32_t>(*value);
}

std::optional<Json> storedJson(const QString& text, const char* part) {
    // Not `std::string(part) + "..."`: inlined here, GCC 12 takes that for an overflow (a false
    // -Warray-bounds), and warnings are errors in CI.
    std::string what = part;
    // Builds the name handed to the decoder along with the text, for example "revision history of
    // the template".
    what += " of the template";
    return decodeJsonText(text, what);
}

QList<FormTemplateRevision> historyFromText(const QString& text, const Clock& clock) {
    QList<FormTemplateRevision> history;
    const auto json = storedJson(text, "revision history");
    // No value and JSON other than an array both mean an empty history; text that does not parse
    // has already thrown in storedJson.
    if (!json || !json->is_array()) return history;
    for (const Json& entry : *json) {
        // Elements that are not objects are skipped and the rest keep their order, so [{…}, 5,
        // {…}] gives two revisions.
        if (entry.is_object()) history.push_back(formTemplateRevisionFromJson(entry, clock));
    }
    return history;
}

QString flagText(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

// The record is built in a local and returned only at the end, so when an encoder throws midway
// the caller gets no half-filled record.
std::shared_ptr<FormTemplateModel> FormTemplateEntityMapper::toModel(const FormTemplate& t) {
    auto model = std::make_shared<FormTemplateModel>();
    model->id = t.id;
    model->title = t.title;
    model->description = t.description;
    // Each field becomes a record of its own, in template order; toEntity walks the list in the
    // same order to restore it.
    for (const FormField& field : t.fields) model->fields.push_back(FormFieldEntityMapper::toModel(field));
    model->tags = t.tags;
    model->version = t.version;
    model->isPinned = t.isPinned;
    model->authorDeviceId = t.authorDeviceId;
    model->createdAt = t.createdAt;
    model->updatedAt = t.updatedAt;
    model->deletedAt = t.deletedAt;
    model->authorName = t.authorName;
    model->headerEnabled = t.headerEnabled;
    model->headerImage = t.headerImage;
    model->footerEnabled = t.footerEnabled;
    model->footerImage = t.footerImage;
    model->pageNumbersEnabled = t.pageNumbersEnabled;
    model->headerHeightPt = t.headerHeightPt;
    model->footerHeightPt = t.footerHeightPt;
    model->headerFirstPageOnly = t.headerFirstPageOnly;
    model->footerFirstPageOnly = t.footerFirstPageOnly;
    model->headerDividerEnabled = t.headerDividerEnabled;
    model->footerDividerEnabled = t.footerDividerEnabled;
    model->backgroundStartColorValue = colorValue(t.backgroundStartColorValue);
    model->backgroundEndColorValue = colorValue(t.backgroundEndColorValue);
    model->showFormTitleInPdf = t.showFormTitleInPdf;
    model->headerPaddingEnabled = t.headerPaddingEnabled;
    model->footerPaddingEnabled = t.footerPaddingEnabled;
    model->headerPaddingPx = t.headerPaddingPx;
    model->footerPaddingPx = t.footerPaddingPx;
    model->headerDividerLengthPercent = t.headerDividerLengthPercent;
    model->footerDividerLengthPercent = t.footerDividerLengthPercent;
    model->headerDividerColorValue = colorValue(t.headerDividerColorValue);
    model->footerDividerColorValue = colorValue(t.footerDividerColorValue);
    model->customFooterEnabled = t.customFooterEnabled;
    // Sanitising works on the way out only: the entity is const here and keeps its settings, so it
    // may differ from what is stored until it is read again.
    model->customFooterSettings =
        encodeJsonText(customFooterSettingsToJson(sanitizeCustomFooterSettings(t.customFooterSettings)));
    model->archived = t.archived;
    model->code = t.code;
    model->colorValue = colorValue(t.color);
    model->formNote = encodeJsonText(formNoteToJson(t.formNote));
    model->oneLineExportHeightPt = t.oneLineExportHeightPt;
    // Starts as an explicit array, so that a template without revisions is stored as an empty
    // list.
    Json history = Json::array();
    for (const FormTemplateRevision& revision : t.revisionHistory) {
        history.push_back(formTemplateRevisionToJson(revision));
    }
    model->revisionHistory = encodeJsonText(history);
    model->customHeaderEnabled = t.customHeaderEnabled;
    model->customHeaderSettings =
        encodeJsonText(customHeaderSettingsToJson(sanitizeCustomHeaderSettings(t.customHeaderSettings)));
    model->headerImagePickEnabled = t.headerImagePickEnabled;
    model->footerImagePickEnabled = t.footerImagePickEnabled;
    return model;
}

FormTemplate FormTemplateModelMapper::toEntity(const FormTemplateModel& model, const Clock& clock) {
    FormTemplate t;
    // The record may lack the picking flags; absent counts as false. The plain values are kept
    // because they are used twice, for the artwork flags and for the entity's own flags.
    const bool headerPick = model.headerImagePickEnabled.value_or(false);
    const bool footerPick = model.footerImagePickEnabled.value_or(false);
    // Each flag can only be switched on here, never off. With headerEnabled false and
    // customHeaderEnabled true, the entity gets true, and the next toModel stores that true.
    t.headerEnabled = model.headerEnabled || model.customHeaderEnabled || headerPick;
    t.footerEnabled = model.footerEnabled || model.customFooterEnabled || footerPick;
    // Compares with the record, so a template that is already consistent logs nothing. This runs
    // before the JSON parts are decoded, so the line can appear even when the read then throws.
    if (t.headerEnabled != model.headerEnabled || t.footerEnabled != model.footerEnabled) {
        // All values go into one arg() call, which replaces the placeholders in a single pass;
        // with chained calls, a "%2" inside the template id would be taken for a placeholder.
        log(QStringLiteral(
                "Normalized form artwork flags from storage for template=%1 (header: %2->%3, footer: "
                "%4->%5)")
                .arg(model.id, flagText(model.headerEnabled), flagText(t.headerEnabled),
                     flagText(model.footerEnabled), flagText(t.footerEnabled)),
            QStringLiteral("FormTemplateMapper"));
    }
    t.id = model.id;
    t.title = model.title;
    t.code = model.code;
    t.description = model.description;
    t.color = color(model.colorValue);
    t.formNote = formNoteFromStoredText(model.formNote, "template");
    // The record holds its fields by pointer, and each one is dereferenced here, so the list must
    // not contain null.
    for (const auto& field : model.fields) t.fields.push_back(FormFieldModelMapper::toEntity(*field));
    t.tags = model.tags;
    t.version = model.version;
    t.isPinned = model.isPinned;
    t.archived = model.archived;
    t.authorDeviceId = model.authorDeviceId;
    t.authorName = model.authorName;
    t.revisionHistory = historyFromText(model.revisionHistory, clock);
    t.headerImage = model.headerImage;
    t.customHeaderEnabled = model.customHeaderEnabled;
    // Takes the resolved value rather than the record's optional, so a record without the flag has
    // an explicit false after the next save.
    t.headerImagePickEnabled = headerPick;
    t.customHeaderSettings = customHeaderSettingsFromStoredText(model.customHeaderSettings, "template");
    t.headerFirstPageOnly = model.headerFirstPageOnly;
    t.headerDividerEnabled = model.headerDividerEnabled;
    t.headerPaddingEnabled = model.headerPaddingEnabled;
    t.headerPaddingPx = static_cast<int>(model.headerPaddingPx);
    t.headerDividerLengthPercent = static_cast<int>(model.headerDividerLengthPercent);
    t.headerDividerColorValue = color(model.headerDividerColorValue);
    t.customFooterEnabled = model.customFooterEnabled;
    t.footerImagePickEnabled = footerPick;
    t.customFooterSettings = customFooterSettingsFromStoredText(model.customFooterSettings, "template");
    t.footerImage = model.footerImage;
    t.footerFirstPageOnly = model.footerFirstPageOnly;
    t.footerDividerEnabled = model.footerDividerEnabled;
    t.footerPaddingEnabled = model.footerPaddingEnabled;
    t.footerPaddingPx = static_cast<int>(model.footerPaddingPx);
    t.footerDividerLengthPercent = static_cast<int>(model.footerDividerLengthPercent);
    t.footerDividerColorValue = color(model.footerDividerColorValue);
    t.pageNumbersEnabled = model.pageNumbersEnabled;
    t.showFormTitleInPdf = model.showFormTitleInPdf;
    t.backgroundStartColorValue = color(model.backgroundStartColorValue);
    t.backgroundEndColorValue = color(model.backgroundEndColorValue);
    t.headerHeightPt = model.headerHeightPt;
    t.footerHeightPt = model.footerHeightPt;
    t.oneLineExportHeightPt = model.oneLineExportHeightPt;
    t.createdAt = model.createdAt;
    t.updatedAt = model.updatedAt;
    t.deletedAt = model.deletedAt;
    return t;
}

}  // namespace sk
