#include "data/mappers/saved_record_mapper.h"

#include "data/mappers/class_snapshot_mapper.h"
#include "data/mappers/json_text.h"
#include "data/mappers/recent_decodes.h"
#include "data/mappers/recent_texts.h"
#include "data/mappers/stored_json_text.h"
#include "data/mappers/template_snapshot_mapper.h"
#include "data/models/record_fields.h"
#include "data/models/shared_stored_values.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sk {

namespace {

// Both enums are stored by position, which their declarations keep fixed.
template <class Enum>
Enum atPosition(std::int64_t position, Enum last, const char* what) {
    if (position < 0 || position > static_cast<std::int64_t>(last)) {
        throw StoredRecordError(QString::fromLatin1(what), "The stored " + std::string(what) + " position " +
                                                               std::to_string(position) +
                                                               " is outside its list.");
    }
    return static_cast<Enum>(position);
}

// The records written one after another for one class hold the same class and students: their
// models are those of the record written last when they hold the same, as a box keeps every value
// written while it is open. What the models hold is compared, not what they were made from, so
// the stored bytes are the same either way. Snapshot models are shared: never changed in place.
std::shared_ptr<ClassSnapshotModel> classSnapshotModelOf(const ClassSnapshot& snapshot) {
    thread_local std::shared_ptr<ClassSnapshotModel> last;
    auto model = ClassSnapshotEntityMapper::toModel(snapshot);
    if (!last || last->name != model->name) last = std::move(model);
    return last;
}

bool studentsStoredAlike(const StudentSnapshotModel& a, const StudentSnapshotModel& b) {
    return a.id == b.id && a.displayName == b.displayName && a.studentCode == b.studentCode &&
           a.colorValue == b.colorValue && a.defaultColorValue == b.defaultColorValue;
}

std::shared_ptr<const StudentSnapshotModels> studentSnapshotModelsOf(const QList<StudentSnapshot>& students) {
    if (students.isEmpty()) return noStudents();
    thread_local std::shared_ptr<const StudentSnapshotModels> last;
    StudentSnapshotModels models;
    models.reserve(static_cast<std::size_t>(students.size()));
    for (const StudentSnapshot& student : students) models.push_back(StudentSnapshotEntityMapper::toModel(student));
    const bool asLast = last && models.size() == last->size() &&
                        std::equal(models.begin(), models.end(), last->begin(),
                                   [](const auto& a, const auto& b) { return studentsStoredAlike(*a, *b); });
    if (!asLast) last = std::make_shared<const StudentSnapshotModels>(std::move(models));
    return last;
}

// Records read one after another share the snapshot models they repeat (SharedStoredValues), and
// then share their entities too, as many as those models: the models are never changed in place,
// so the same model always maps to the same entity, and the entities hold implicitly shared values.
struct StudentSnapshotModelsHash {
    std::size_t operator()(const StudentSnapshotModels& models) const {
        std::size_t hash = models.size();
        for (const auto& model : models) hash = hash * 31 + std::hash<const void*>{}(model.get());
        return hash;
    }
};

TemplateSnapshot templateSnapshotOf(const std::shared_ptr<TemplateSnapshotModel>& model) {
    if (!model)
        throw StoredRecordError(QStringLiteral("template snapshot"), "The saved record has no template snapshot.");
    using Model = std::shared_ptr<TemplateSnapshotModel>;
    thread_local RecentDecodes<Model, TemplateSnapshot, std::hash<Model>, SharedStoredValues::kLimit> recent;
    return recent.decoded(model, [&] { return TemplateSnapshotModelMapper::toEntity(*model); });
}

QList<StudentSnapshot> studentSnapshotsOf(const StudentSnapshotModels& models) {
    thread_local RecentDecodes<StudentSnapshotModels, QList<StudentSnapshot>, StudentSnapshotModelsHash,
                               SharedStoredValues::kLimit>
        recent;
    return recent.decoded(models, [&] {
        QList<StudentSnapshot> students;
        students.reserve(static_cast<qsizetype>(models.size()));
        for (const auto& student : models) students.push_back(StudentSnapshotModelMapper::toEntity(*student));
        return students;
    });
}

}  // namespace

std::shared_ptr<SavedRecordModel> SavedRecordEntityMapper::toModel(const SavedRecord& record) {
    auto model = std::make_shared<SavedRecordModel>();
    model->id = record.id;
    model->savedAt = record.savedAt;
    model->statusIndex = static_cast<std::int64_t>(record.status);
    model->sourceIndex = static_cast<std::int64_t>(record.source);
    RecentTexts& texts = recentTexts();
    model->sourceReference = texts.shared(record.sourceReference);
    model->deletedAt = record.deletedAt;
    model->templateRefId = texts.shared(record.templateRefId);
    model->classRefId = texts.shared(record.classRefId);
    model->templateSnapshot = TemplateSnapshotEntityMapper::toModel(record.templateSnapshot);
    if (record.classSnapshot) model->classSnapshot = classSnapshotModelOf(*record.classSnapshot);
    model->students = studentSnapshotModelsOf(record.students);
    model->valuesByStudentIdJson = encodeJsonUtf8(record.valuesByStudentId);
    model->notesByStudentIdJson = texts.shared(encodeJsonText(studentNotesToJson(record.notesByStudentId)));
    model->inputStatesByStudentIdJson =
        texts.shared(encodeJsonText(encodeStudentInputStates(record.inputStatesByStudentId)));
    model->vasoRecFileSizeBytes = record.vasoRecFileSizeBytes;
    model->commonValuesJson = texts.shared(encodeJsonText(record.commonValues));
    model->editedFromRecordId = record.editedFromRecordId;
    model->editedFromSavedAt = record.editedFromSavedAt;
    return model;
}

SavedRecord SavedRecordModelMapper::toEntity(const SavedRecordModel& model) {
    // Every member is made once, from the model, in declaration order: a record made empty and
    // then filled in would first copy the default page settings every thread shares, and count on
    // them twice a record.
    return SavedRecord{
        .id = model.id,
        .savedAt = model.savedAt,
        .status = atPosition(model.statusIndex, RecordStatus::archived, "record status"),
        .source = atPosition(model.sourceIndex, RecordSource::sync, "record source"),
        .sourceReference = model.sourceReference,
        .editedFromRecordId = model.editedFromRecordId,
        .editedFromSavedAt = model.editedFromSavedAt,
        .deletedAt = model.deletedAt,
        .templateRefId = model.templateRefId,
        .classRefId = model.classRefId,
        .templateSnapshot = templateSnapshotOf(model.templateSnapshot),
        .classSnapshot = model.classSnapshot ? std::optional(ClassSnapshotModelMapper::toEntity(*model.classSnapshot))
                                             : std::nullopt,
        .students = studentSnapshotsOf(*model.students),
        // Lists of records never read them: they are decoded when first read.
        .valuesByStudentId = deferredStudentValuesFromStoredUtf8(model.valuesByStudentIdJson, "saved record"),
        .commonValues = decodeJsonObjectText(model.commonValuesJson, "common values of the saved record"),
        .notesByStudentId = studentNotesFromStoredText(model.notesByStudentIdJson, "saved record"),
        .inputStatesByStudentId = studentInputStatesFromStoredText(model.inputStatesByStudentIdJson, "saved record"),
        .vasoRecFileSizeBytes = model.vasoRecFileSizeBytes,
    };
}

}  // namespace sk
