/*
 * Builds a saved record from a fill: compose freezes the form, class and students into snapshots,
 * adds the entered values and, on request, the package size. Fields pass through
 * prepareSnapshotFields first, so that content drawn from a group is copied into the options. An
 * empty fill is the one case compose refuses; an unreadable group, picked image or size falls back
 * to the plain field, the form's own image or no size. Package sizes are measured in two steps,
 * started first and collected later.
 */
#include "application/records/saved_record_composition.h"

#include "application/records/saved_record_snapshots.h"
#include "core/logging/log.h"
#include "core/time/system_time_zone.h"
#include "domain/common/json_fields.h"
#include "domain/entities/page_artwork_runtime_fields.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/form_field_sanitizer.h"
#include "domain/schema/group_snapshot_options.h"

namespace sk {
namespace {

const QString kSavedRecordCompositionLog = QStringLiteral("SavedRecordService");

// Notes and input states do not count as content. A value that is not a Json object counts as
// empty, in line with compose, which stores an empty object in its place.
bool holdsNothing(bool noStudents, const SavedRecordValues& values) {
    const auto empty = [](const Json& map) { return !map.is_object() || map.empty(); };
    return noStudents && empty(values.valuesByStudentId) && empty(values.commonValues);
}

// The field sanitised for keeping; a field whose configuration cannot be read stays as it is.
FormField sanitizedForSnapshot(const FormField& field, const QTimeZone& localZone,
                               const Json& resolvedChoices = Json()) {
    auto sanitized = sanitizeFormField(field, resolvedChoices, localZone);
    return sanitized.isSuccess() ? sanitized.value() : field;
}

// A picked image applies only to a section that is on and not built from custom blocks; otherwise
// no attachment is looked up and the form's stored image is kept.
bool picksArtwork(bool sectionEnabled, bool customBlocksEnabled, bool imagePickEnabled) {
    return sectionEnabled && !customBlocksEnabled && imagePickEnabled;
}

}  // namespace

bool savedRecordHoldsNothing(const QList<StudentSnapshot>& students, const SavedRecordValues& values) {
    return holdsNothing(students.isEmpty(), values);
}

bool savedRecordHoldsNothing(const QList<Student>& students, const SavedRecordValues& values) {
    return holdsNothing(students.isEmpty(), values);
}

SavedRecordComposer::SavedRecordComposer(GroupRepository& groups, const AttachmentService& attachments,
                                         const RecordPackageSizer& packageSizer, const Clock& clock, UuidSource& ids)
    : groups_(groups), attachments_(attachments), packageSizer_(packageSizer), clock_(clock), ids_(ids) {}

Result<SavedRecord, SavedRecordError> SavedRecordComposer::compose(const SavedRecordFill& fill,
                                                                   const SavedRecordComposeOptions& options) const {
    // Tested first, so a refused fill reads no group or attachment and takes no record id.
    if (savedRecordHoldsNothing(fill.students, fill.values)) return Failure{SavedRecordError::studentsRequired};

    FormTemplate prepared = fill.formTemplate;
    prepared.fields = prepareSnapshotFields(fill.formTemplate.fields);
    // Starts from the form's own image, which stays when nothing was picked or the picked one
    // cannot be read.
    std::optional<QByteArray> headerImage = prepared.headerImage;
    if (picksArtwork(prepared.headerEnabled, prepared.customHeaderEnabled, prepared.headerImagePickEnabled)) {
        if (auto picked = pickedArtwork(fill.draftAttachmentRecordId, kPageArtworkRuntimeHeaderImageFieldId))
            headerImage = std::move(picked);
    }
    std::optional<QByteArray> footerImage = prepared.footerImage;
    if (picksArtwork(prepared.footerEnabled, prepared.customFooterEnabled, prepared.footerImagePickEnabled)) {
        if (auto picked = pickedArtwork(fill.draftAttachmentRecordId, kPageArtworkRuntimeFooterImageFieldId))
            footerImage = std::move(picked);
    }

    SavedRecord record;
    record.savedAt = clock_.now().toUtc();
    record.id = newRecordId();
    record.status = RecordStatus::complete;
    record.source = RecordSource::manual;
    record.sourceReference = options.sourceReference;
    record.editedFromRecordId = options.editedFromRecordId;
    if (options.editedFromSavedAt) record.editedFromSavedAt = options.editedFromSavedAt->toUtc();
    record.templateRefId = fill.formTemplate.id;
    if (fill.classGroup) {
        record.classRefId = fill.classGroup->id;
        record.classSnapshot = classSnapshotOf(*fill.classGroup);
    }
    record.templateSnapshot = templateSnapshotOf(prepared, std::move(headerImage), std::move(footerImage));
    for (const Student& student : fill.students) record.students.append(studentSnapshotOf(student));
    record.valuesByStudentId = fill.values.valuesByStudentId.is_object() ? fill.values.valuesByStudentId : Json::object();
    record.commonValues = fill.values.commonValues.is_object() ? fill.values.commonValues : Json::object();
    record.notesByStudentId = fill.values.notesByStudentId;
    record.inputStatesByStudentId = fill.values.inputStatesByStudentId;
    // Measured last, because the size is taken from the record as it stands; a field filled after
    // this line would be missing from the measurement.
    if (options.includePackageSize) record.vasoRecFileSizeBytes = measurePackageSize(record);
    return Success{std::move(record)};
}

std::optional<std::int64_t> SavedRecordComposer::measurePackageSize(const SavedRecord& record) const {
    // One record goes in, and front needs the sizer to answer with an entry for it.
    return measurePackageSizes({record}).front();
}

std::vector<std::optional<std::int64_t>> SavedRecordComposer::measurePackageSizes(const QList<SavedRecord>& records) const {
    return startMeasuringPackageSizes(records)();
}

// The sizer is started here, while the capture is built; calling the returned function collects
// the answers. The ids are copied into it, so naming a record in the log does not need the
// caller's list.
SavedRecordComposer::PendingSizes SavedRecordComposer::startMeasuringPackageSizes(const QList<SavedRecord>& records) const {
    QStringList ids;
    for (const SavedRecord& record : records) ids << record.id;
    return [pending = packageSizer_.startPackageSizes(records), ids] {
        const auto sizes = pending();
        std::vector<std::optional<std::int64_t>> measured;
        measured.reserve(sizes.size());
        // Answers are matched to ids by position, so the sizer must keep the order of the records.
        // A failed size becomes an empty entry instead of being dropped: sizes of 10, failure, 30
        // give 10, none, 30.
        for (std::size_t at = 0; at < sizes.size(); ++at) {
            if (sizes[at].isSuccess()) {
                measured.emplace_back(sizes[at].value());
                continue;
            }
            log(QStringLiteral("measurePackageSize failed recordId=") + ids[qsizetype(at)], kSavedRecordCompositionLog,
                LogLevel::warning, sizes[at].error().message());
            measured.emplace_back(std::nullopt);
        }
        return measured;
    };
}

QList<FormField> SavedRecordComposer::prepareSnapshotFields(const QList<FormField>& fields) const {
    // Looked up once: finding the system's zone reads the zone files again each time.
    const QTimeZone localZone = systemTimeZone();
    QList<FormField> prepared;
    prepared.reserve(fields.size());
    for (const FormField& field : fields)
        prepared.append(isGroupLinkedField(field) ? withGroupFrozen(field, localZone)
                                                  : sanitizedForSnapshot(field, localZone));
    return prepared;
}

// Copies the group's present content into the field's options. A field without a group id and a
// group that cannot be read end alike: the field is sanitised with its own options.
FormField SavedRecordComposer::withGroupFrozen(const FormField& field, const QTimeZone& localZone) const {
    const bool dropdown = field.type == FormFieldType::dropdown;
    const auto groupId = dropdown ? groupSourceIdForField(field) : textInputSuggestionSourceIdForField(field);
    const auto group = groupId ? groups_.getById(*groupId) : Result<Group, RepositoryError>(Failure{RepositoryError()});
    if (group.isFailure()) return sanitizedForSnapshot(field, localZone);
    FormField frozen = field;
    if (!dropdown) {
        frozen.options = buildTextInputGroupSourceSnapshotOptions(field, group.value());
        return sanitizedForSnapshot(frozen, localZone);
    }
    frozen.options = buildGroupSnapshotOptions(field, group.value());
    // The group's item values go along as the resolved choices, for a dropdown only; a text input
    // with suggestions is sanitised without them.
    return sanitizedForSnapshot(frozen, localZone, textListToJson(group.value().itemValues()));
}

std::optional<QByteArray> SavedRecordComposer::pickedArtwork(const QString& draftAttachmentRecordId,
                                                              const QString& runtimeFieldId) const {
    if (draftAttachmentRecordId.isEmpty()) return std::nullopt;
    const auto attached = attachments_.getAttachmentsForField(runtimeFieldId, draftAttachmentRecordId);
    if (attached.isFailure()) return std::nullopt;
    for (const AttachmentWithBlob& attachment : attached.value()) {
        // Attachments are tried in the order the service returns them: application/pdf is passed
        // over, and an image whose bytes cannot be read gives way to the next one.
        if (!attachment.blob.mimeType.startsWith(QLatin1String("image/"))) continue;
        auto bytes = attachments_.readBlobBytes(attachment.blob.sha256);
        if (bytes.isSuccess()) return bytes.value();
    }
    return std::nullopt;
}

}  // namespace sk
