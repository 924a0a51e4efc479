/*
 * Copies a record entry member by member between its entity and its stored model. Two members
 * change form on the way: the values become a JSON object text, and the status becomes its
 * position in a table that both directions share. Reading throws for values or a status it cannot
 * take, so no entry comes back half filled.
 */
#include "data/mappers/record_entry_mapper.h"

#include "data/mappers/json_text.h"
#include "data/mappers/stored_json_text.h"
#include "data/models/record_fields.h"

#include <array>
#include <string>

namespace sk {
namespace {

// The index in this list is what is stored. Reordering it would change the meaning of entries
// already written, so a new status belongs at the end.
constexpr std::array kStatusesByPosition{RecordStatus::draft, RecordStatus::complete, RecordStatus::archived};

std::int64_t statusPosition(RecordStatus status) {
    for (std::size_t position = 0; position < kStatusesByPosition.size(); ++position) {
        if (kStatusesByPosition[position] == status) return static_cast<std::int64_t>(position);
    }
    // A status that is not in the table is stored as position 0, draft.
    return 0;
}

}  // namespace

std::shared_ptr<RecordEntryModel> RecordEntryEntityMapper::toModel(const RecordEntry& entry) {
    auto model = std::make_shared<RecordEntryModel>();
    model->id = entry.id;
    model->templateId = entry.templateId;
    model->templateVersion = entry.templateVersion;
    model->classGroupId = entry.classGroupId;
    model->studentId = entry.studentId;
    model->occurredAt = entry.occurredAt;
    // Null values are written as an empty object, because toEntity takes an object and not a JSON
    // null.
    model->valuesJson = encodeJsonText(entry.values.is_null() ? Json::object() : entry.values);
    model->statusIndex = statusPosition(entry.status);
    model->authorDeviceId = entry.authorDeviceId;
    model->createdAt = entry.createdAt;
    model->updatedAt = entry.updatedAt;
    model->deletedAt = entry.deletedAt;
    return model;
}

RecordEntry RecordEntryModelMapper::toEntity(const RecordEntryModel& model) {
    RecordEntry entry;
    entry.id = model.id;
    entry.templateId = model.templateId;
    entry.templateVersion = model.templateVersion;
    entry.classGroupId = model.classGroupId;
    entry.studentId = model.studentId;
    entry.occurredAt = model.occurredAt;
    entry.values = decodeJsonObjectText(model.valuesJson, "values of the record entry");
    // Checked before the cast to an index: with three statuses, 0 to 2 pass, while -1 and 3 throw.
    if (model.statusIndex < 0 || model.statusIndex >= static_cast<std::int64_t>(kStatusesByPosition.size()))
        throw StoredRecordError(QStringLiteral("status"),
                                "The stored status " + std::to_string(model.statusIndex) + " is not known.");
    entry.status = kStatusesByPosition[static_cast<std::size_t>(model.statusIndex)];
    entry.authorDeviceId = model.authorDeviceId;
    entry.createdAt = model.createdAt;
    entry.updatedAt = model.updatedAt;
    entry.deletedAt = model.deletedAt;
    return entry;
}

}  // namespace sk
