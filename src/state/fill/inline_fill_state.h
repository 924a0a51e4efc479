#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_template.h"
#include "domain/entities/records_compiler_payload.h"
#include "domain/entities/student_field_input_state.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/class_selector/legacy_slots.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace sk {

// The whole observable state of the one fill session (InlineFillController publishes it): replaced
// whole when the template, the class or the session's flags change, and edited in place where a
// teacher types (one common value, one field of some students, one note), so that an edit costs
// what it changes; the controller tells which part changed. A copy is a value of its own. "None"
// in a value map is a JSON null; a missing key is also none.
struct InlineFillState {
    // The template being filled, its fields sanitised when it was set.
    FormTemplate formTemplate;
    // The saved record this fill edits a copy of, and that record's save time.
    std::optional<QString> editingSourceRecordId;
    std::optional<Timestamp> editingSourceRecordSavedAt;
    std::optional<QString> selectedClassId;
    // Field id -> value, header, footer and page artwork runtime fields included; a records
    // compiler's payload sits under its class selector's field id. An attachment field's value is
    // the list of the SHA-256 of its draft links, in link order.
    Json commonValues = Json::object();
    // Student id -> value key -> value (see studentValueKeysForFieldId).
    Json studentValues = Json::object();
    QMap<QString, QString> studentNotes;
    StudentInputStates studentInputStates;
    // Keys of the class selector note rows that are open: screen state, never part of the draft.
    QSet<QString> expandedNoteRows;
    bool hideNotRequired = false;
    // There are edits the draft does not hold yet.
    bool hasChanges = false;
    // A draft save or a record save is running.
    bool isSaving = false;
    // The last status line ("Saving draft...", "Draft saved", an error text) and whether it
    // reports a failure.
    std::optional<QString> statusMessage;
    bool isError = false;
    // The last draft or record save (local time), or the stored time of the loaded draft.
    std::optional<Timestamp> lastSavedAt;
    // From the last readiness check: common field id -> message, student id -> field id -> message.
    QMap<QString, QString> validationErrors;
    QMap<QString, QMap<QString, QString>> studentValidationErrors;
    // The stored draft was looked up for this template (found or not), and the attachment
    // fields' values were matched with the draft's stored attachments: together, the session is
    // ready to be shown.
    bool hasDraftLoaded = false;
    bool hasAttachmentDraftInitialized = false;

    bool operator==(const InlineFillState&) const = default;

    // --- Read from the template and the common values on every call; nothing is kept ---

    // The first class selector field of the template.
    std::optional<FormField> classSelectorField() const;
    // The same field where the template holds it, for the reads of every edit; null without one.
    const FormField* findClassSelectorField() const;
    // That field's configuration when its options are of the current layout.
    std::optional<ClassSelectorFieldConfig> classSelectorConfig() const;
    // Slot A and slot B when the class selector keeps the legacy layout, else two empty slots.
    std::pair<SlotConfig, SlotConfig> slotConfigs() const;
    // The inputs of each student row: the one runtime field "field" of a current class selector,
    // else the legacy "slotA" and "slotB" fields that have a type, else none.
    QList<FormField> perStudentFields() const;
    // The same, given what `classSelectorConfig()` gives.
    QList<FormField> perStudentFields(const std::optional<ClassSelectorFieldConfig>& config) const;
    // The template's data fields but the class selector, in template order, then the page
    // artwork, custom header and custom footer runtime fields.
    QList<FormField> commonDataFields() const;
    // The header artwork field while header picking is on and the custom header off; the footer
    // one likewise.
    QList<FormField> pageArtworkFields() const;
    QList<FormField> customHeaderFields() const;  // empty unless the custom header is on
    QList<FormField> customFooterFields() const;  // empty unless the custom footer is on
    // The fill needs a class: the template has a class selector, or a classes dropdown linked to it.
    bool requiresClassSelection() const;
    // The class selector's compiled records; the empty payload without a class selector.
    ClassSelectorRecordsCompilerPayload recordsCompilerPayload() const;
    // The record entry the fill's attachments belong to until it is saved: "draft:" + template id.
    QString attachmentDraftRecordId() const;
    // The keys a per-student value of the field is written under, in order: the field id, then,
    // with a class selector, "field" for the class selector's id or the class selector's id for
    // "field".
    QStringList studentValueKeysForFieldId(const QString& fieldId) const;
    // A copy of the student's values (value key -> value); an empty map when there are none.
    Json valuesOfStudent(const QString& studentId) const;
};

// The template of a session that has none yet: empty id and title, no fields, created and
// updated at `now` (in local time); every other member as a new template has it.
FormTemplate emptyFillTemplate(const Timestamp& now);

// The session at rest for a template: the initial state with that template.
InlineFillState resetFillState(FormTemplate formTemplate);

}  // namespace sk
