/*
 * Converts two small records, the current school logo and the older branding, between models and
 * stored fields. Each read gathers the whole record by index before filling a model, so stored
 * order does not matter to it, while each write fixes that order by its chain of calls.
 */
#include "data/models/school_logo_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<SchoolLogoModel> SchoolLogoModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = SchoolLogoModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<SchoolLogoModel>();
    model->imageSha256 = fields.optionalText(Field::imageSha256);
    // Unlike the logo hash, both times are required: an absent one throws StoredRecordError and no
    // model is returned.
    model->createdAt = fields.dateTime(Field::createdAt);
    model->updatedAt = fields.dateTime(Field::updatedAt);
    return model;
}

void SchoolLogoModelAdapter::write(borv::BinaryWriter& writer, const SchoolLogoModel& model) const {
    using Field = SchoolLogoModel::Field;
    RecordWriter(writer, Field::count)
        .text(Field::imageSha256, model.imageSha256)
        .dateTime(Field::createdAt, model.createdAt)
        .dateTime(Field::updatedAt, model.updatedAt)
        .finish();
}

std::shared_ptr<RetiredSchoolBrandingModel> RetiredSchoolBrandingModelAdapter::read(
    borv::BinaryReader& reader) const {
    using Field = RetiredSchoolBrandingModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<RetiredSchoolBrandingModel>();
    // The discarded reads that follow still reject records: a missing name throws, a missing
    // address passes.
    model->logoSha256 = fields.optionalText(Field::logoSha256);
    (void)fields.text(Field::retiredName);
    (void)fields.optionalText(Field::retiredAddress);
    model->createdAt = fields.dateTime(Field::createdAt);
    model->updatedAt = fields.dateTime(Field::updatedAt);
    return model;
}

void RetiredSchoolBrandingModelAdapter::write(borv::BinaryWriter& writer,
                                              const RetiredSchoolBrandingModel& model) const {
    using Field = RetiredSchoolBrandingModel::Field;
    // The name is written as a text, not the null value, because read requires one; all five
    // indexes must be written or finish throws.
    RecordWriter(writer, Field::count)
        .text(Field::logoSha256, model.logoSha256)
        .text(Field::retiredName, QString())
        .text(Field::retiredAddress, std::optional<QString>())
        .dateTime(Field::createdAt, model.createdAt)
        .dateTime(Field::updatedAt, model.updatedAt)
        .finish();
}

}  // namespace sk
