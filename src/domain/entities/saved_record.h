#pragma once

#include "core/time/timestamp.h"
#include "domain/common/deferred_json.h"
#include "domain/common/json.h"
#include "domain/entities/custom_footer_settings.h"
#include "domain/entities/custom_header_settings.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_field_type.h"
#include "domain/entities/form_note.h"
#include "domain/entities/student_field_input_state.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// The store keeps both enums by position: never reorder them.
enum class RecordStatus { draft, complete, archived };
enum class RecordSource { manual, import_, sync };

// "draft", "complete", "archived"; the reader gives none for any other text.
QString recordStatusName(RecordStatus status);
std::optional<RecordStatus> parseRecordStatusName(const QString& name);
// "manual", "import", "sync"; the reader also takes "import_", which older packages wrote.
QString recordSourceName(RecordSource source);
std::optional<RecordSource> parseRecordSourceName(const QString& name);

// "RecordStatus.complete", "RecordSource.import_".
QString toText(RecordStatus status);
QString toText(RecordSource source);

// One field as it was saved. The options are a copy of the field's options with the
// bookkeeping keys the saved-record service adds ("hasExplicitLabel", "description",
// "moreInfo", "fieldRequired", "fieldRequiredness", frozen labels).
struct FieldSnapshot {
    QString id;
    QString label;  // trimmed; empty when the field had none
    std::optional<QString> description;
    QString type;  // the type name; older and foreign data may hold an alias
    Json options = Json::object();

    bool operator==(const FieldSnapshot& other) const;
};

// The template as it was when the record was saved, so a record stays readable after the live
// template changes or goes. The header and footer settings are sanitised when read.
struct TemplateSnapshot {
    QString title;
    std::optional<QString> code;
    std::optional<std::int64_t> version;
    std::optional<QString> description;
    std::optional<std::int64_t> colorValue;  // ARGB32
    std::optional<QString> authorName;
    std::optional<Timestamp> createdAt;
    QList<FieldSnapshot> fields;
    FormNote formNote;
    // The page layout has no defaults of a new template here (the zero values below): a snapshot
    // is always copied whole from its template or read whole. Its JSON reads a missing value as
    // this zero value; its stored record reads one as a new template's default instead.
    bool headerEnabled = false;
    std::optional<QByteArray> headerImage;  // the artwork as printed for this record
    bool customHeaderEnabled = false;
    bool headerImagePickEnabled = false;
    CustomHeaderSettings customHeaderSettings = sanitizedDefaultCustomHeaderSettings();
    bool headerFirstPageOnly = false;
    bool headerDividerEnabled = false;
    bool headerPaddingEnabled = false;
    std::int64_t headerPaddingPx = 0;
    std::int64_t headerDividerLengthPercent = 0;
    std::optional<std::int64_t> headerDividerColorValue;
    bool footerEnabled = false;
    bool customFooterEnabled = false;
    bool footerImagePickEnabled = false;
    CustomFooterSettings customFooterSettings = sanitizedDefaultCustomFooterSettings();
    std::optional<QByteArray> footerImage;
    bool footerFirstPageOnly = false;
    bool footerDividerEnabled = false;
    bool footerPaddingEnabled = false;
    std::int64_t footerPaddingPx = 0;
    std::int64_t footerDividerLengthPercent = 0;
    std::optional<std::int64_t> footerDividerColorValue;
    bool pageNumbersEnabled = false;
    bool showFormTitleInPdf = false;
    std::optional<std::int64_t> backgroundStartColorValue;
    std::optional<std::int64_t> backgroundEndColorValue;
    std::optional<double> headerHeightPt;
    std::optional<double> footerHeightPt;
    std::optional<double> oneLineExportHeightPt;

    bool operator==(const TemplateSnapshot& other) const;
};

struct ClassSnapshot {
    QString name;

    bool operator==(const ClassSnapshot&) const = default;
};

struct StudentSnapshot {
    QString id;  // the key of the per-student maps
    QString displayName;
    std::optional<QString> studentCode;
    std::optional<std::int64_t> colorValue;  // the chosen colour, ARGB32
    std::optional<std::int64_t> defaultColorValue;

    bool operator==(const StudentSnapshot&) const = default;
};

// One kept result of filling a form for a class. It depends on nothing live: the records
// screens, exports and packages work from its snapshots alone.
struct SavedRecord {
    QString id;
    Timestamp savedAt;
    RecordStatus status = RecordStatus::complete;
    RecordSource source = RecordSource::manual;
    // Records saved from a transit table carry a reference that begins "transit_table:".
    std::optional<QString> sourceReference;
    std::optional<QString> editedFromRecordId;
    std::optional<Timestamp> editedFromSavedAt;
    std::optional<Timestamp> deletedAt;
    std::optional<QString> templateRefId;
    std::optional<QString> classRefId;
    TemplateSnapshot templateSnapshot;
    std::optional<ClassSnapshot> classSnapshot;
    QList<StudentSnapshot> students;          // in the order the fill listed them
    // Student id -> field id -> value; a stored record's are decoded when first read.
    DeferredJson valuesByStudentId;
    Json commonValues = Json::object();       // field id -> value
    QMap<QString, QString> notesByStudentId;
    StudentInputStates inputStatesByStudentId;         // student id -> field id -> state
    std::optional<std::int64_t> vasoRecFileSizeBytes;  // size of the single-record package

    // Compares all fields in order; JSON values by content.
    bool operator==(const SavedRecord& other) const;
};

// The type a snapshot names, by exact match: the aliases older and foreign data use
// ("textarea" for a text input, "float" for a number, ...), else the type names.
std::optional<FormFieldType> parseFieldSnapshotType(const QString& type);

// The field a snapshot was taken from, as far as the snapshot keeps it: order 0, the stored
// requiredness, no default value and no condition. None when the type is unknown. A
// "fieldRequired" or "required" that holds something other than a boolean counts as absent
// (logged once per field), so a damaged flag never fails what reads the record.
std::optional<FormField> fieldSnapshotToFormField(const FieldSnapshot& snapshot);

// Some field of the record's template is a class selector.
bool savedRecordHasClassSelectorField(const SavedRecord& record);
// The record can give its class back: it has a class selector field and a class snapshot.
bool savedRecordHasReusableClassData(const SavedRecord& record);

}  // namespace sk
