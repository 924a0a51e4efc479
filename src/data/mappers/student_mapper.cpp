/*
 * Copies a student between its entity and its stored model, member by member. The two directions
 * are not exact mirrors: both clear the pin of an inactive student, but the form of the avatar
 * hash is checked on reading alone.
 */
#include "data/mappers/student_mapper.h"

#include "domain/common/digest.h"

namespace sk {

std::shared_ptr<StudentModel> StudentEntityMapper::toModel(const Student& student) {
    auto model = std::make_shared<StudentModel>();
    model->id = student.id;
    model->classGroupId = student.classGroupId;
    model->displayName = student.displayName;
    model->studentCode = student.studentCode;
    model->tags = student.tags;
    model->notes = student.notes;
    model->createdAt = student.createdAt;
    model->updatedAt = student.updatedAt;
    model->deletedAt = student.deletedAt;
    model->colorValue = student.color;
    model->isActive = student.isActive;
    // The pin is lost in the stored form, not just hidden: a pinned student saved as inactive and
    // made active again later comes back unpinned.
    model->isPinned = student.isActive && student.isPinned;
    model->sortOrder = student.sortOrder;
    // Written as it stands; a malformed hash is dropped when the model is read.
    model->avatarImageSha256 = student.avatarImageSha256;
    model->defaultColorValue = student.defaultColorValue;
    return model;
}

Student StudentModelMapper::toEntity(const StudentModel& model) {
    Student student;
    student.id = model.id;
    student.classGroupId = model.classGroupId;
    student.displayName = model.displayName;
    student.studentCode = model.studentCode;
    student.tags = model.tags;
    student.notes = model.notes;
    student.color = model.colorValue;
    student.defaultColorValue = model.defaultColorValue;
    // The hash names a file of the attachment store, so only a well-formed one is passed on.
    if (model.avatarImageSha256 && isSha256Hex(*model.avatarImageSha256))
        student.avatarImageSha256 = model.avatarImageSha256;
    student.isActive = model.isActive;
    // Repeated on reading, so a stored model that holds both inactive and pinned still gives an
    // unpinned student.
    student.isPinned = model.isActive && model.isPinned;
    student.sortOrder = model.sortOrder;
    student.createdAt = model.createdAt;
    student.updatedAt = model.updatedAt;
    student.deletedAt = model.deletedAt;
    return student;
}

}  // namespace sk
