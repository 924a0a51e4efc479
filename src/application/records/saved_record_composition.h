#pragma once

#include "application/attachments/attachment_service.h"
#include "application/records/record_package_sizer.h"
#include "application/records/saved_record_service_error.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/group_repository.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/saved_record.h"
#include "domain/entities/student_field_input_state.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sk {

// What a record holds beside its snapshots.
struct SavedRecordValues {
    Json valuesByStudentId = Json::object();  // student id -> field id -> value
    Json commonValues = Json::object();       // field id -> value
    QMap<QString, QString> notesByStudentId;
    StudentInputStates inputStatesByStudentId;  // student id -> field id -> state
};

// One fill of a form for a class, as the fill session (or a transit table) hands it over.
struct SavedRecordFill {
    // The record entry the fill's attachments are kept under ("draft:" + the template id); empty
    // when there is none.
    QString draftAttachmentRecordId;
    FormTemplate formTemplate;
    std::optional<ClassGroup> classGroup;
    QList<Student> students;  // in the order the record lists them
    SavedRecordValues values;
};

struct SavedRecordComposeOptions {
    std::optional<QString> sourceReference;  // "transit_table:" + the table id, ...
    std::optional<QString> editedFromRecordId;
    std::optional<Timestamp> editedFromSavedAt;
    bool includePackageSize = false;
};

// A record would keep nothing: no students, no per-student values and no common values.
bool savedRecordHoldsNothing(const QList<StudentSnapshot>& students, const SavedRecordValues& values);
bool savedRecordHoldsNothing(const QList<Student>& students, const SavedRecordValues& values);

// Builds a new saved record from a fill, with every snapshot taken now, so that the record no
// longer depends on the live template, class, groups or students. Stores nothing.
//
// Group-backed dropdowns and text inputs freeze the live group (its name; for a dropdown also its
// version and items, and no "choices" of its own); a group that is gone or cannot be read leaves
// the field with the snapshot it already carries. Header and footer artwork picked while filling
// (an image attached to the draft record entry under the runtime artwork field ids) replaces the
// template's, when the section is on, its custom blocks are off and picking is allowed; otherwise,
// or when nothing attached there is a readable image, the template's artwork is kept.
//
// Main thread only. The references must outlive the composer.
class SavedRecordComposer {
public:
    SavedRecordComposer(GroupRepository& groups, const AttachmentService& attachments,
                        const RecordPackageSizer& packageSizer, const Clock& clock, UuidSource& ids);

    // A record with a new id, saved now (in UTC, from the clock), status complete, source manual,
    // the references and lineage of the options, copies of the values, and the package size when
    // asked (none, with a warning logged, when it cannot be measured). `studentsRequired` when the
    // record would hold nothing; nothing else fails.
    Result<SavedRecord, SavedRecordError> compose(const SavedRecordFill& fill,
                                                  const SavedRecordComposeOptions& options = {}) const;

    // The id a new record gets.
    QString newRecordId() const { return ids_.next(); }

    // The size of the record's package; none, with a warning logged, when it cannot be built.
    std::optional<std::int64_t> measurePackageSize(const SavedRecord& record) const;
    // The same for each record, in their order, the packages built side by side.
    std::vector<std::optional<std::int64_t>> measurePackageSizes(const QList<SavedRecord>& records) const;
    // The same, measured while the caller goes on (RecordPackageSizer::startPackageSizes); the
    // answer, called once, waits for the sizes.
    using PendingSizes = std::function<std::vector<std::optional<std::int64_t>>()>;
    PendingSizes startMeasuringPackageSizes(const QList<SavedRecord>& records) const;

private:
    QList<FormField> prepareSnapshotFields(const QList<FormField>& fields) const;
    FormField withGroupFrozen(const FormField& field, const QTimeZone& localZone) const;
    std::optional<QByteArray> pickedArtwork(const QString& draftAttachmentRecordId, const QString& runtimeFieldId) const;

    GroupRepository& groups_;
    const AttachmentService& attachments_;
    const RecordPackageSizer& packageSizer_;
    const Clock& clock_;
    UuidSource& ids_;
};

}  // namespace sk
