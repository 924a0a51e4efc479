#include "data/models/account_profile_photo_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<AccountProfilePhotoModel> AccountProfilePhotoModelAdapter::read(
    borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<AccountProfilePhotoModel>();
    model->customImageSha256 = fields.optionalText(0);
    model->selectedImageSha256 = fields.optionalText(1);
    model->source = fields.text(2);
    model->createdAt = fields.dateTime(3);
    model->updatedAt = fields.dateTime(4);
    return model;
}

void AccountProfilePhotoModelAdapter::write(borv::BinaryWriter& writer,
                                            const AccountProfilePhotoModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.customImageSha256)
        .text(model.selectedImageSha256)
        .text(model.source)
        .dateTime(model.createdAt)
        .dateTime(model.updatedAt);
}

}  // namespace sk
