/*
 * Copies attachment links between entity and stored model unchanged, with no check or default, so
 * a new field must be added in both directions or it is lost on a round trip.
 */
#include "data/mappers/attachment_link_mapper.h"

namespace sk {

std::shared_ptr<AttachmentLinkModel> AttachmentLinkEntityMapper::toModel(const AttachmentLink& link) {
    auto model = std::make_shared<AttachmentLinkModel>();
    model->id = link.id;
    model->recordEntryId = link.recordEntryId;
    model->fieldId = link.fieldId;
    model->sha256 = link.sha256;
    model->originalFilename = link.originalFilename;
    model->caption = link.caption;
    model->order = link.order;
    model->createdAt = link.createdAt;
    model->deletedAt = link.deletedAt;
    return model;
}

AttachmentLink AttachmentLinkModelMapper::toEntity(const AttachmentLinkModel& model) {
    // Values are matched by position, so their order must follow AttachmentLink's own.
    return AttachmentLink{model.id,     model.recordEntryId,    model.fieldId,
                          model.sha256, model.originalFilename, model.caption,
                          model.order,  model.createdAt,        model.deletedAt};
}

}  // namespace sk
