#include "data/models/school_logo_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<SchoolLogoModel> SchoolLogoModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<SchoolLogoModel>();
    model->imageSha256 = fields.optionalText(0);
    model->createdAt = fields.dateTime(1);
    model->updatedAt = fields.dateTime(2);
    return model;
}

void SchoolLogoModelAdapter::write(borv::BinaryWriter& writer, const SchoolLogoModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.imageSha256)
        .dateTime(model.createdAt)
        .dateTime(model.updatedAt);
}

std::shared_ptr<RetiredSchoolBrandingModel> RetiredSchoolBrandingModelAdapter::read(
    borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<RetiredSchoolBrandingModel>();
    model->logoSha256 = fields.optionalText(0);
    (void)fields.text(1);
    (void)fields.optionalText(2);
    model->createdAt = fields.dateTime(3);
    model->updatedAt = fields.dateTime(4);
    return model;
}

void RetiredSchoolBrandingModelAdapter::write(borv::BinaryWriter& writer,
                                              const RetiredSchoolBrandingModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.logoSha256)
        .text(QString())
        .text(std::optional<QString>())
        .dateTime(model.createdAt)
        .dateTime(model.updatedAt);
}

}  // namespace sk
