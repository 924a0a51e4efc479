/*
 * Converts the profile photo choice to and from its stored form. Reading loads the record into a
 * RecordFields and picks values out by Field index; writing names the same indexes in a
 * RecordWriter chain. A new field therefore has to be added to the enum and to both methods
 * together.
 */
#include "data/models/account_profile_photo_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<AccountProfilePhotoModel> AccountProfilePhotoModelAdapter::read(
    borv::BinaryReader& reader) const {
    using Field = AccountProfilePhotoModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<AccountProfilePhotoModel>();
    model->customImageSha256 = fields.optionalText(Field::customImageSha256);
    model->selectedImageSha256 = fields.optionalText(Field::selectedImageSha256);
    // Replaces the model's initial "none" with the record's own text, without comparing it to the
    // two hashes.
    model->source = fields.text(Field::source);
    model->createdAt = fields.dateTime(Field::createdAt);
    model->updatedAt = fields.dateTime(Field::updatedAt);
    return model;
}

void AccountProfilePhotoModelAdapter::write(borv::BinaryWriter& writer,
                                            const AccountProfilePhotoModel& model) const {
    using Field = AccountProfilePhotoModel::Field;
    // Field::count must stay one above the last index, here 5 for indexes 0 to 4.
    RecordWriter(writer, Field::count)
        .text(Field::customImageSha256, model.customImageSha256)
        .text(Field::selectedImageSha256, model.selectedImageSha256)
        .text(Field::source, model.source)
        .dateTime(Field::createdAt, model.createdAt)
        .dateTime(Field::updatedAt, model.updatedAt)
        .finish();
}

}  // namespace sk
