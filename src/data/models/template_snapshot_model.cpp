/*
 * Converts a frozen template and the frozen fields inside it between memory and their stored
 * records. Each of the two record types has its own adapter, and the template's record holds its
 * fields as a list of nested records. Reading gathers a record's fields and looks each up by
 * index, filling in defaults where a value may be absent; writing emits every index below the
 * record's count. The defaults decide what older records look like, so they have to agree with the
 * initialisers in the models.
 */
#include "data/models/template_snapshot_model.h"

#include "data/models/record_fields.h"

namespace sk {

// Reads one nested field record. Id, label and type are asked for without a fallback, while the
// options and description may be absent.
std::shared_ptr<FieldSnapshotModel> FieldSnapshotModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = FieldSnapshotModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<FieldSnapshotModel>();
    model->id = fields.text(Field::id);
    model->label = fields.text(Field::label);
    model->type = fields.text(Field::type);
    // Absent options become an empty JSON object, so code that parses the text gets a map in
    // either case. A stored text is passed on as it is, without being parsed here.
    model->optionsJson = fields.optionalText(Field::optionsJson).value_or(QStringLiteral("{}"));
    model->description = fields.optionalText(Field::description);
    return model;
}

void FieldSnapshotModelAdapter::write(borv::BinaryWriter& writer, const FieldSnapshotModel& model) const {
    using Field = FieldSnapshotModel::Field;
    // Five fields for indexes 0 to 4; the count must grow together with the enum and this chain,
    // or the record announces a different number of fields than it holds.
    RecordWriter(writer, Field::count)
        .text(Field::id, model.id)
        .text(Field::label, model.label)
        .text(Field::type, model.type)
        .text(Field::optionsJson, model.optionsJson)
        .text(Field::description, model.description)
        .finish();
}

// Builds the snapshot from the gathered fields. Values typed as optional stay empty when nothing
// is stored, so a caller can tell "not set" from a default; the others receive the fallback given
// on their line.
std::shared_ptr<TemplateSnapshotModel> TemplateSnapshotModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = TemplateSnapshotModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<TemplateSnapshotModel>();
    model->title = fields.text(Field::title);
    // The list's elements are expected to be field snapshot records, so that type's adapter is
    // needed as well before a template snapshot can be read.
    model->fields = fields.objects<FieldSnapshotModel>(Field::fields);
    model->headerEnabled = fields.boolean(Field::headerEnabled, false);
    model->headerImage = fields.optionalBytes(Field::headerImage);
    model->footerEnabled = fields.boolean(Field::footerEnabled, false);
    model->footerImage = fields.optionalBytes(Field::footerImage);
    model->pageNumbersEnabled = fields.boolean(Field::pageNumbersEnabled, false);
    model->headerHeightPt = fields.optionalReal(Field::headerHeightPt);
    model->footerHeightPt = fields.optionalReal(Field::footerHeightPt);
    model->description = fields.optionalText(Field::description);
    model->authorName = fields.optionalText(Field::authorName);
    model->createdAt = fields.optionalDateTime(Field::createdAt);
    // Unlike the other switches here, these two fall back to true: a record without them keeps its
    // header and footer on the first page only.
    model->headerFirstPageOnly = fields.boolean(Field::headerFirstPageOnly, true);
    model->footerFirstPageOnly = fields.boolean(Field::footerFirstPageOnly, true);
    model->headerDividerEnabled = fields.boolean(Field::headerDividerEnabled, false);
    model->footerDividerEnabled = fields.boolean(Field::footerDividerEnabled, false);
    model->backgroundStartColorValue = fields.optionalInteger(Field::backgroundStartColorValue);
    model->backgroundEndColorValue = fields.optionalInteger(Field::backgroundEndColorValue);
    // Has no fallback, so a snapshot stored without a version stays distinguishable from one with
    // any number.
    model->version = fields.optionalInteger(Field::version);
    model->headerPaddingEnabled = fields.boolean(Field::headerPaddingEnabled, false);
    model->footerPaddingEnabled = fields.boolean(Field::footerPaddingEnabled, false);
    model->showFormTitleInPdf = fields.boolean(Field::showFormTitleInPdf, false);
    // The literals 35 and 100 also stand in the model's initialisers; changing one side alone
    // would make a newly built model and an old record without the field differ. Stored numbers
    // are not range-checked here.
    model->headerPaddingPx = fields.integer(Field::headerPaddingPx, 35);
    model->footerPaddingPx = fields.integer(Field::footerPaddingPx, 35);
    model->headerDividerLengthPercent = fields.integer(Field::headerDividerLengthPercent, 100);
    model->footerDividerLengthPercent = fields.integer(Field::footerDividerLengthPercent, 100);
    model->headerDividerColorValue = fields.optionalInteger(Field::headerDividerColorValue);
    model->footerDividerColorValue = fields.optionalInteger(Field::footerDividerColorValue);
    model->customFooterEnabled = fields.boolean(Field::customFooterEnabled, false);
    // As with the field options, an absent text reads as an empty JSON object, whether or not the
    // custom footer is enabled.
    model->customFooterSettingsJson =
        fields.optionalText(Field::customFooterSettingsJson).value_or(QStringLiteral("{}"));
    model->code = fields.optionalText(Field::code);
    model->colorValue = fields.optionalInteger(Field::colorValue);
    model->oneLineExportHeightPt = fields.optionalReal(Field::oneLineExportHeightPt);
    model->customHeaderEnabled = fields.boolean(Field::customHeaderEnabled, false);
    model->customHeaderSettingsJson =
        fields.optionalText(Field::customHeaderSettingsJson).value_or(QStringLiteral("{}"));
    // The fallback is the shared constant for an empty note rather than "{}", the same one the
    // model's initialiser uses.
    model->formNoteJson =
        fields.optionalText(Field::formNoteJson).value_or(QString::fromLatin1(kEmptyFormNoteJson));
    // The model holds these two as optionals, but after a read they always have a value: an absent
    // one becomes false. Only a model built in another way can carry them empty.
    model->headerImagePickEnabled = fields.boolean(Field::headerImagePickEnabled, false);
    model->footerImagePickEnabled = fields.boolean(Field::footerImagePickEnabled, false);
    return model;
}

// Writes the 38 fields in index order, 0 to 37. Disabled parts are written too, so a header image
// or custom footer text survives while its switch is off.
void TemplateSnapshotModelAdapter::write(borv::BinaryWriter& writer,
                                         const TemplateSnapshotModel& model) const {
    using Field = TemplateSnapshotModel::Field;
    // A vector of derived pointers does not convert to a vector of base pointers, so the pointers
    // are converted one by one. The new vector shares ownership of the same field snapshots; none
    // of them is copied.
    const std::vector<std::shared_ptr<borv::Object>> fieldRecords(model.fields.begin(), model.fields.end());
    RecordWriter(writer, Field::count)
        .text(Field::title, model.title)
        .objects(Field::fields, fieldRecords)
        .boolean(Field::headerEnabled, model.headerEnabled)
        .bytes(Field::headerImage, model.headerImage)
        .boolean(Field::footerEnabled, model.footerEnabled)
        .bytes(Field::footerImage, model.footerImage)
        .boolean(Field::pageNumbersEnabled, model.pageNumbersEnabled)
        .real(Field::headerHeightPt, model.headerHeightPt)
        .real(Field::footerHeightPt, model.footerHeightPt)
        .text(Field::description, model.description)
        .text(Field::authorName, model.authorName)
        .dateTime(Field::createdAt, model.createdAt)
        .boolean(Field::headerFirstPageOnly, model.headerFirstPageOnly)
        .boolean(Field::footerFirstPageOnly, model.footerFirstPageOnly)
        .boolean(Field::headerDividerEnabled, model.headerDividerEnabled)
        .boolean(Field::footerDividerEnabled, model.footerDividerEnabled)
        .integer(Field::backgroundStartColorValue, model.backgroundStartColorValue)
        .integer(Field::backgroundEndColorValue, model.backgroundEndColorValue)
        .integer(Field::version, model.version)
        .boolean(Field::headerPaddingEnabled, model.headerPaddingEnabled)
        .boolean(Field::footerPaddingEnabled, model.footerPaddingEnabled)
        .boolean(Field::showFormTitleInPdf, model.showFormTitleInPdf)
        .integer(Field::headerPaddingPx, model.headerPaddingPx)
        .integer(Field::footerPaddingPx, model.footerPaddingPx)
        .integer(Field::headerDividerLengthPercent, model.headerDividerLengthPercent)
        .integer(Field::footerDividerLengthPercent, model.footerDividerLengthPercent)
        .integer(Field::headerDividerColorValue, model.headerDividerColorValue)
        .integer(Field::footerDividerColorValue, model.footerDividerColorValue)
        .boolean(Field::customFooterEnabled, model.customFooterEnabled)
        .text(Field::customFooterSettingsJson, model.customFooterSettingsJson)
        .text(Field::code, model.code)
        .integer(Field::colorValue, model.colorValue)
        .real(Field::oneLineExportHeightPt, model.oneLineExportHeightPt)
        .boolean(Field::customHeaderEnabled, model.customHeaderEnabled)
        .text(Field::customHeaderSettingsJson, model.customHeaderSettingsJson)
        .text(Field::formNoteJson, model.formNoteJson)
        .boolean(Field::headerImagePickEnabled, model.headerImagePickEnabled)
        .boolean(Field::footerImagePickEnabled, model.footerImagePickEnabled)
        .finish();
}

}  // namespace sk
