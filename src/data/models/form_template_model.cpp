#include "data/models/form_template_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<FormTemplateModel> FormTemplateModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<FormTemplateModel>();
    model->id = fields.text(0);
    model->title = fields.text(1);
    model->description = fields.optionalText(2);
    model->scopeIndex = fields.integer(3, 0);
    model->classGroupId = fields.optionalText(4);
    model->fields = fields.objects<FormFieldModel>(5);
    model->tags = fields.texts(6);
    model->version = fields.integer(7, 1);
    model->isPinned = fields.boolean(8, false);
    model->authorDeviceId = fields.optionalText(9);
    model->createdAt = fields.dateTime(10);
    model->updatedAt = fields.dateTime(11);
    model->deletedAt = fields.optionalDateTime(12);
    model->authorName = fields.optionalText(13);
    model->headerEnabled = fields.boolean(14, false);
    model->headerImage = fields.optionalBytes(15);
    model->footerEnabled = fields.boolean(16, false);
    model->footerImage = fields.optionalBytes(17);
    model->pageNumbersEnabled = fields.boolean(18, false);
    model->headerHeightPt = fields.optionalReal(19);
    model->footerHeightPt = fields.optionalReal(20);
    model->headerFirstPageOnly = fields.boolean(21, true);
    model->footerFirstPageOnly = fields.boolean(22, true);
    model->headerDividerEnabled = fields.boolean(23, false);
    model->footerDividerEnabled = fields.boolean(24, false);
    model->backgroundStartColorValue = fields.optionalInteger(25);
    model->backgroundEndColorValue = fields.optionalInteger(26);
    model->showFormTitleInPdf = fields.boolean(27, false);
    model->headerPaddingEnabled = fields.boolean(28, false);
    model->footerPaddingEnabled = fields.boolean(29, false);
    model->headerPaddingPx = fields.integer(30, 35);
    model->footerPaddingPx = fields.integer(31, 35);
    model->headerDividerLengthPercent = fields.integer(32, 100);
    model->footerDividerLengthPercent = fields.integer(33, 100);
    model->headerDividerColorValue = fields.optionalInteger(34);
    model->footerDividerColorValue = fields.optionalInteger(35);
    model->customFooterEnabled = fields.boolean(36, false);
    model->customFooterSettings = fields.optionalText(37).value_or(QStringLiteral("{}"));
    model->archived = fields.boolean(38, false);
    model->code = fields.optionalText(39);
    model->colorValue = fields.optionalInteger(40);
    model->formNote = fields.optionalText(41).value_or(QString::fromLatin1(kEmptyFormNoteJson));
    model->oneLineExportHeightPt = fields.optionalReal(42);
    model->revisionHistory = fields.optionalText(43).value_or(QStringLiteral("[]"));
    model->customHeaderEnabled = fields.boolean(44, false);
    model->customHeaderSettings = fields.optionalText(45).value_or(QStringLiteral("{}"));
    model->headerImagePickEnabled = fields.boolean(46, false);
    model->footerImagePickEnabled = fields.boolean(47, false);
    return model;
}

void FormTemplateModelAdapter::write(borv::BinaryWriter& writer, const FormTemplateModel& model) const {
    const std::vector<std::shared_ptr<borv::Object>> fieldRecords(model.fields.begin(), model.fields.end());
    RecordWriter(writer, kFieldCount)
        .text(model.id)
        .text(model.title)
        .text(model.description)
        .integer(model.scopeIndex)
        .text(model.classGroupId)
        .objects(fieldRecords)
        .texts(model.tags)
        .integer(model.version)
        .boolean(model.isPinned)
        .text(model.authorDeviceId)
        .dateTime(model.createdAt)
        .dateTime(model.updatedAt)
        .dateTime(model.deletedAt)
        .text(model.authorName)
        .boolean(model.headerEnabled)
        .bytes(model.headerImage)
        .boolean(model.footerEnabled)
        .bytes(model.footerImage)
        .boolean(model.pageNumbersEnabled)
        .real(model.headerHeightPt)
        .real(model.footerHeightPt)
        .boolean(model.headerFirstPageOnly)
        .boolean(model.footerFirstPageOnly)
        .boolean(model.headerDividerEnabled)
        .boolean(model.footerDividerEnabled)
        .integer(model.backgroundStartColorValue)
        .integer(model.backgroundEndColorValue)
        .boolean(model.showFormTitleInPdf)
        .boolean(model.headerPaddingEnabled)
        .boolean(model.footerPaddingEnabled)
        .integer(model.headerPaddingPx)
        .integer(model.footerPaddingPx)
        .integer(model.headerDividerLengthPercent)
        .integer(model.footerDividerLengthPercent)
        .integer(model.headerDividerColorValue)
        .integer(model.footerDividerColorValue)
        .boolean(model.customFooterEnabled)
        .text(model.customFooterSettings)
        .boolean(model.archived)
        .text(model.code)
        .integer(model.colorValue)
        .text(model.formNote)
        .real(model.oneLineExportHeightPt)
        .text(model.revisionHistory)
        .boolean(model.customHeaderEnabled)
        .text(model.customHeaderSettings)
        .boolean(model.headerImagePickEnabled)
        .boolean(model.footerImagePickEnabled);
}

}  // namespace sk
