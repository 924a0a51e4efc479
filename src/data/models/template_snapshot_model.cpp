#include "data/models/template_snapshot_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<FieldSnapshotModel> FieldSnapshotModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<FieldSnapshotModel>();
    model->id = fields.text(0);
    model->label = fields.text(1);
    model->type = fields.text(2);
    model->optionsJson = fields.optionalText(3).value_or(QStringLiteral("{}"));
    model->description = fields.optionalText(4);
    return model;
}

void FieldSnapshotModelAdapter::write(borv::BinaryWriter& writer, const FieldSnapshotModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.id)
        .text(model.label)
        .text(model.type)
        .text(model.optionsJson)
        .text(model.description);
}

std::shared_ptr<TemplateSnapshotModel> TemplateSnapshotModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<TemplateSnapshotModel>();
    model->title = fields.text(0);
    model->fields = fields.objects<FieldSnapshotModel>(1);
    model->headerEnabled = fields.boolean(2, false);
    model->headerImage = fields.optionalBytes(3);
    model->footerEnabled = fields.boolean(4, false);
    model->footerImage = fields.optionalBytes(5);
    model->pageNumbersEnabled = fields.boolean(6, false);
    model->headerHeightPt = fields.optionalReal(7);
    model->footerHeightPt = fields.optionalReal(8);
    model->description = fields.optionalText(9);
    model->authorName = fields.optionalText(10);
    model->createdAt = fields.optionalDateTime(11);
    model->headerFirstPageOnly = fields.boolean(12, true);
    model->footerFirstPageOnly = fields.boolean(13, true);
    model->headerDividerEnabled = fields.boolean(14, false);
    model->footerDividerEnabled = fields.boolean(15, false);
    model->backgroundStartColorValue = fields.optionalInteger(16);
    model->backgroundEndColorValue = fields.optionalInteger(17);
    model->version = fields.optionalInteger(18);
    model->headerPaddingEnabled = fields.boolean(19, false);
    model->footerPaddingEnabled = fields.boolean(20, false);
    model->showFormTitleInPdf = fields.boolean(21, false);
    model->headerPaddingPx = fields.integer(22, 35);
    model->footerPaddingPx = fields.integer(23, 35);
    model->headerDividerLengthPercent = fields.integer(24, 100);
    model->footerDividerLengthPercent = fields.integer(25, 100);
    model->headerDividerColorValue = fields.optionalInteger(26);
    model->footerDividerColorValue = fields.optionalInteger(27);
    model->customFooterEnabled = fields.boolean(28, false);
    model->customFooterSettingsJson = fields.optionalText(29).value_or(QStringLiteral("{}"));
    model->code = fields.optionalText(30);
    model->colorValue = fields.optionalInteger(31);
    model->oneLineExportHeightPt = fields.optionalReal(32);
    model->customHeaderEnabled = fields.boolean(33, false);
    model->customHeaderSettingsJson = fields.optionalText(34).value_or(QStringLiteral("{}"));
    model->formNoteJson = fields.optionalText(35).value_or(QString::fromLatin1(kEmptyFormNoteJson));
    model->headerImagePickEnabled = fields.boolean(36, false);
    model->footerImagePickEnabled = fields.boolean(37, false);
    return model;
}

void TemplateSnapshotModelAdapter::write(borv::BinaryWriter& writer,
                                         const TemplateSnapshotModel& model) const {
    const std::vector<std::shared_ptr<borv::Object>> fieldRecords(model.fields.begin(), model.fields.end());
    RecordWriter(writer, kFieldCount)
        .text(model.title)
        .objects(fieldRecords)
        .boolean(model.headerEnabled)
        .bytes(model.headerImage)
        .boolean(model.footerEnabled)
        .bytes(model.footerImage)
        .boolean(model.pageNumbersEnabled)
        .real(model.headerHeightPt)
        .real(model.footerHeightPt)
        .text(model.description)
        .text(model.authorName)
        .dateTime(model.createdAt)
        .boolean(model.headerFirstPageOnly)
        .boolean(model.footerFirstPageOnly)
        .boolean(model.headerDividerEnabled)
        .boolean(model.footerDividerEnabled)
        .integer(model.backgroundStartColorValue)
        .integer(model.backgroundEndColorValue)
        .integer(model.version)
        .boolean(model.headerPaddingEnabled)
        .boolean(model.footerPaddingEnabled)
        .boolean(model.showFormTitleInPdf)
        .integer(model.headerPaddingPx)
        .integer(model.footerPaddingPx)
        .integer(model.headerDividerLengthPercent)
        .integer(model.footerDividerLengthPercent)
        .integer(model.headerDividerColorValue)
        .integer(model.footerDividerColorValue)
        .boolean(model.customFooterEnabled)
        .text(model.customFooterSettingsJson)
        .text(model.code)
        .integer(model.colorValue)
        .real(model.oneLineExportHeightPt)
        .boolean(model.customHeaderEnabled)
        .text(model.customHeaderSettingsJson)
        .text(model.formNoteJson)
        .boolean(model.headerImagePickEnabled)
        .boolean(model.footerImagePickEnabled);
}

}  // namespace sk
