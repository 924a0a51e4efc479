/*
 * Converts whole form templates, with their nested field list, to and from their stored form.
 * Reading loads the record once and looks each value up by index, putting in a fallback where the
 * model needs a usable value and leaving nullopt where absence has a meaning. Writing sends all 48
 * fields back under the same indexes, so the fallbacks chosen while reading become stored values
 * at the next save. Nested fields travel as objects of their own type, while the JSON texts pass
 * through unparsed.
 */
#include "data/models/form_template_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<FormTemplateModel> FormTemplateModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = FormTemplateModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<FormTemplateModel>();
    model->id = fields.text(Field::id);
    model->title = fields.text(Field::title);
    model->description = fields.optionalText(Field::description);
    // The retired scope still keeps its index, as does the class id after it. Reusing either
    // number would make older records deliver the old value under a new meaning.
    model->scopeIndex = fields.integer(Field::scopeIndex, 0);
    model->classGroupId = fields.optionalText(Field::classGroupId);
    // Each element is a FormFieldModel object that the field adapter describes, not part of this
    // record's own index range. The local name "fields" is the loaded record; model->fields is the
    // template's list.
    model->fields = fields.objects<FormFieldModel>(Field::fields);
    model->tags = fields.texts(Field::tags);
    // Falls back to 1, the version of a newly built template, and not to 0.
    model->version = fields.integer(Field::version, 1);
    model->isPinned = fields.boolean(Field::isPinned, false);
    model->authorDeviceId = fields.optionalText(Field::authorDeviceId);
    model->createdAt = fields.dateTime(Field::createdAt);
    model->updatedAt = fields.dateTime(Field::updatedAt);
    model->deletedAt = fields.optionalDateTime(Field::deletedAt);
    model->authorName = fields.optionalText(Field::authorName);
    model->headerEnabled = fields.boolean(Field::headerEnabled, false);
    // Read apart from headerEnabled, so a template can keep its image while the header is switched
    // off. The footer pair works the same way.
    model->headerImage = fields.optionalBytes(Field::headerImage);
    model->footerEnabled = fields.boolean(Field::footerEnabled, false);
    model->footerImage = fields.optionalBytes(Field::footerImage);
    model->pageNumbersEnabled = fields.boolean(Field::pageNumbersEnabled, false);
    // nullopt means that no height was stored. Putting in a number here would make that case look
    // like a chosen height.
    model->headerHeightPt = fields.optionalReal(Field::headerHeightPt);
    model->footerHeightPt = fields.optionalReal(Field::footerHeightPt);
    // Header and footer fall back to the first page only, whereas the other layout switches fall
    // back to off. These fallbacks repeat the model's initial values, so a change to one place
    // needs the same change in the other.
    model->headerFirstPageOnly = fields.boolean(Field::headerFirstPageOnly, true);
    model->footerFirstPageOnly = fields.boolean(Field::footerFirstPageOnly, true);
    model->headerDividerEnabled = fields.boolean(Field::headerDividerEnabled, false);
    model->footerDividerEnabled = fields.boolean(Field::footerDividerEnabled, false);
    // Colours get no fallback, because any 32-bit ARGB number, 0 included, is a possible colour;
    // only nullopt can say that none was stored.
    model->backgroundStartColorValue = fields.optionalInteger(Field::backgroundStartColorValue);
    model->backgroundEndColorValue = fields.optionalInteger(Field::backgroundEndColorValue);
    model->showFormTitleInPdf = fields.boolean(Field::showFormTitleInPdf, false);
    model->headerPaddingEnabled = fields.boolean(Field::headerPaddingEnabled, false);
    model->footerPaddingEnabled = fields.boolean(Field::footerPaddingEnabled, false);
    // The padding sizes have fallbacks of their own, independent of the switches above. A record
    // with padding enabled but no size gives 35, and one with padding off still carries 35 for
    // when it is switched on.
    model->headerPaddingPx = fields.integer(Field::headerPaddingPx, 35);
    model->footerPaddingPx = fields.integer(Field::footerPaddingPx, 35);
    // 100 is the full length, so a divider stored without a length is drawn whole and not at 0
    // percent.
    model->headerDividerLengthPercent = fields.integer(Field::headerDividerLengthPercent, 100);
    model->footerDividerLengthPercent = fields.integer(Field::footerDividerLengthPercent, 100);
    model->headerDividerColorValue = fields.optionalInteger(Field::headerDividerColorValue);
    model->footerDividerColorValue = fields.optionalInteger(Field::footerDividerColorValue);
    model->customFooterEnabled = fields.boolean(Field::customFooterEnabled, false);
    // The model holds a plain string here, so absence has to become some text. "{}" keeps it
    // parseable as an empty settings object; an empty string would not be valid JSON.
    model->customFooterSettings =
        fields.optionalText(Field::customFooterSettings).value_or(QStringLiteral("{}"));
    model->archived = fields.boolean(Field::archived, false);
    model->code = fields.optionalText(Field::code);
    model->colorValue = fields.optionalInteger(Field::colorValue);
    // An empty note needs more than "{}": the fallback already has the schema version and an empty
    // block list, the same text a newly built model starts with.
    model->formNote = fields.optionalText(Field::formNote).value_or(QString::fromLatin1(kEmptyFormNoteJson));
    model->oneLineExportHeightPt = fields.optionalReal(Field::oneLineExportHeightPt);
    // The history is a JSON array, so its empty form is "[]" and not the "{}" used for the
    // settings.
    model->revisionHistory = fields.optionalText(Field::revisionHistory).value_or(QStringLiteral("[]"));
    model->customHeaderEnabled = fields.boolean(Field::customHeaderEnabled, false);
    model->customHeaderSettings =
        fields.optionalText(Field::customHeaderSettings).value_or(QStringLiteral("{}"));
    // The model's field is optional, but this fallback means that a template that was read always
    // holds true or false. Only a model built in memory can have nullopt here, and it does not
    // come back as nullopt after a round trip. The footer flag below behaves alike.
    model->headerImagePickEnabled = fields.boolean(Field::headerImagePickEnabled, false);
    model->footerImagePickEnabled = fields.boolean(Field::footerImagePickEnabled, false);
    return model;
}

void FormTemplateModelAdapter::write(borv::BinaryWriter& writer, const FormTemplateModel& model) const {
    using Field = FormTemplateModel::Field;
    // A vector of FormFieldModel pointers does not convert to a vector of borv::Object pointers,
    // so the list is rebuilt element by element in the same order. Only the shared pointers are
    // copied; the field objects stay shared with the model. The copy is a named local, so it
    // outlives the whole writer chain below.
    const std::vector<std::shared_ptr<borv::Object>> fieldRecords(model.fields.begin(), model.fields.end());
    // The chain names each index from 0 to 47 once and ends with finish(). A new field takes index
    // 48, raises count to 49 and needs a line here and in read, with a fallback or an optional
    // type there, because existing records will not have it.
    RecordWriter(writer, Field::count)
        .text(Field::id, model.id)
        .text(Field::title, model.title)
        .text(Field::description, model.description)
        .integer(Field::scopeIndex, model.scopeIndex)
        .text(Field::classGroupId, model.classGroupId)
        .objects(Field::fields, fieldRecords)
        .texts(Field::tags, model.tags)
        .integer(Field::version, model.version)
        .boolean(Field::isPinned, model.isPinned)
        .text(Field::authorDeviceId, model.authorDeviceId)
        .dateTime(Field::createdAt, model.createdAt)
        .dateTime(Field::updatedAt, model.updatedAt)
        .dateTime(Field::deletedAt, model.deletedAt)
        .text(Field::authorName, model.authorName)
        .boolean(Field::headerEnabled, model.headerEnabled)
        .bytes(Field::headerImage, model.headerImage)
        .boolean(Field::footerEnabled, model.footerEnabled)
        .bytes(Field::footerImage, model.footerImage)
        .boolean(Field::pageNumbersEnabled, model.pageNumbersEnabled)
        .real(Field::headerHeightPt, model.headerHeightPt)
        .real(Field::footerHeightPt, model.footerHeightPt)
        .boolean(Field::headerFirstPageOnly, model.headerFirstPageOnly)
        .boolean(Field::footerFirstPageOnly, model.footerFirstPageOnly)
        .boolean(Field::headerDividerEnabled, model.headerDividerEnabled)
        .boolean(Field::footerDividerEnabled, model.footerDividerEnabled)
        .integer(Field::backgroundStartColorValue, model.backgroundStartColorValue)
        .integer(Field::backgroundEndColorValue, model.backgroundEndColorValue)
        .boolean(Field::showFormTitleInPdf, model.showFormTitleInPdf)
        .boolean(Field::headerPaddingEnabled, model.headerPaddingEnabled)
        .boolean(Field::footerPaddingEnabled, model.footerPaddingEnabled)
        .integer(Field::headerPaddingPx, model.headerPaddingPx)
        .integer(Field::footerPaddingPx, model.footerPaddingPx)
        .integer(Field::headerDividerLengthPercent, model.headerDividerLengthPercent)
        .integer(Field::footerDividerLengthPercent, model.footerDividerLengthPercent)
        .integer(Field::headerDividerColorValue, model.headerDividerColorValue)
        .integer(Field::footerDividerColorValue, model.footerDividerColorValue)
        .boolean(Field::customFooterEnabled, model.customFooterEnabled)
        .text(Field::customFooterSettings, model.customFooterSettings)
        .boolean(Field::archived, model.archived)
        .text(Field::code, model.code)
        .integer(Field::colorValue, model.colorValue)
        .text(Field::formNote, model.formNote)
        .real(Field::oneLineExportHeightPt, model.oneLineExportHeightPt)
        .text(Field::revisionHistory, model.revisionHistory)
        .boolean(Field::customHeaderEnabled, model.customHeaderEnabled)
        .text(Field::customHeaderSettings, model.customHeaderSettings)
        .boolean(Field::headerImagePickEnabled, model.headerImagePickEnabled)
        .boolean(Field::footerImagePickEnabled, model.footerImagePickEnabled)
        .finish();
}

}  // namespace sk
