/*
 * Finds live classes and forms that fit a saved record, or makes new ones from its snapshots, so
 * that the record can be filled in again. The find calls pair the record's students or fields with
 * live ones and answer candidates that each carry an id map. The create calls go through the same
 * services and catalog, and the reuse payload joins the record with a chosen form and, if given, a
 * class. Errors of those services are reduced to one error per step. Nothing is remembered between
 * calls, so each one loads the live data again.
 */
#include "application/records/record_template_reconstruction_service.h"

#include "application/records/record_template_reconstruction_students.h"
#include "application/records/saved_record_snapshots.h"
#include "domain/common/enum_names.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/form_field_sanitizer.h"

#include <algorithm>

namespace sk {
namespace {

// The count must equal the number of rows, so a new error needs both a row and a higher number.
constexpr EnumNames<SavedRecordReconstructionError, 9> kSavedRecordReconstructionErrorNames{{
    {SavedRecordReconstructionError::missingClassSnapshot, "missingClassSnapshot"},
    {SavedRecordReconstructionError::classLoadFailed, "classLoadFailed"},
    {SavedRecordReconstructionError::classCreateFailed, "classCreateFailed"},
    {SavedRecordReconstructionError::studentLoadFailed, "studentLoadFailed"},
    {SavedRecordReconstructionError::studentCreateFailed, "studentCreateFailed"},
    {SavedRecordReconstructionError::unsupportedSnapshotField, "unsupportedSnapshotField"},
    {SavedRecordReconstructionError::templateLoadFailed, "templateLoadFailed"},
    {SavedRecordReconstructionError::formCreateFailed, "formCreateFailed"},
    {SavedRecordReconstructionError::draftLoadFailed, "draftLoadFailed"},
}};

// Takes the place of a template id in reports that concern the whole search and not one form.
const QString kGlobalDiagnostics = QStringLiteral("_global");

// The record's fields as form fields, in order, each with its position as its order and
// sanitised. None when a snapshot's type is unknown or its options cannot be read.
std::optional<QList<FormField>> reconstructTemplateFields(const SavedRecord& record) {
    QList<FormField> fields;
    const QList<FieldSnapshot>& snapshots = record.templateSnapshot.fields;
    for (qsizetype i = 0; i < snapshots.size(); ++i) {
        std::optional<FormField> field = sanitizedFieldOfSnapshot(snapshots[i]);
        // One unreadable field gives up the whole list, so callers get either all the record's
        // fields or none.
        if (!field) return std::nullopt;
        field->order = i;
        fields.append(std::move(*field));
    }
    return fields;
}

// The live fields as the comparison sees them: sanitised, or as stored when they cannot be.
QList<FormField> sanitizedLiveFields(const FormTemplate& formTemplate) {
    QList<FormField> fields;
    for (const FormField& field : formTemplate.fields) {
        const auto sanitized = sanitizeFormField(field);
        // The record's fields are sanitised as well, so both sides are compared in the same shape.
        // Keeping a field that fails leaves the list with its full length and order.
        fields.append(sanitized.isSuccess() ? sanitized.value() : field);
    }
    return fields;
}

// Referenced first, then by the lower-cased name.
template <class Candidate, class NameOf>
void sortCandidates(std::vector<Candidate>& candidates, NameOf nameOf) {
    // Stable, so candidates with equal names keep the order of the live list. With "Beta", "alpha"
    // and a referenced "Zoo", the result is "Zoo", "alpha", "Beta"; without the lower-casing
    // "Beta" would come before "alpha".
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
        if (a.isExactRefMatch != b.isExactRefMatch) return a.isExactRefMatch;
        return nameOf(a).toLower() < nameOf(b).toLower();
    });
}


}  // namespace

QString toText(SavedRecordReconstructionError error) {
    return QStringLiteral("SavedRecordReconstructionError.") + nameIn(kSavedRecordReconstructionErrorNames, error);
}

SavedRecordReconstructionService::SavedRecordReconstructionService(RecordTemplateCatalog& templates,
                                                                   ClassGroupService& classes,
                                                                   StudentService& students,
                                                                   FormDraftService& drafts, const Clock& clock)
    : templates_(templates), classes_(classes), students_(students), drafts_(drafts), clock_(clock) {}

Result<std::vector<SavedRecordClassCandidate>, SavedRecordReconstructionError>
SavedRecordReconstructionService::findClassMatches(const SavedRecord& record) {
    std::vector<SavedRecordClassCandidate> candidates;
    // Having nothing to match is an empty success, not an error. The snapshot's name is read
    // further down without a test of its own, so this check has to stay ahead of it.
    if (!savedRecordHasReusableClassData(record)) return Success(candidates);
    const auto classes = classes_.getAllClassGroups();
    if (classes.isFailure()) return Failure(SavedRecordReconstructionError::classLoadFailed);

    const QString snapshotName = normalizeReconstructionName(record.classSnapshot->name);
    for (const ClassGroup& group : classes.value()) {
        const auto students = students_.getStudentsByClassGroup(group.id);
        // A single class whose students cannot be loaded ends the search, even if it would not
        // have matched.
        if (students.isFailure()) return Failure(SavedRecordReconstructionError::studentLoadFailed);
        std::vector<Student> active;
        std::copy_if(students.value().begin(), students.value().end(), std::back_inserter(active),
                     [](const Student& student) { return student.isActive; });
        const bool referenced = record.classRefId == group.id;

        std::optional<StudentIdMap> map;
        // The first attempt wants a full match: equal numbers and a partner for each student of
        // the record. Only the referenced class gets a second attempt that accepts a partial map.
        // For a record of 20 students, a class with 21 active ones is skipped unless the record
        // was saved for it.
        if (active.size() == static_cast<std::size_t>(record.students.size())) {
            map = buildPartialStudentIdMap(active, record.students);
            if (map && map->size() != record.students.size()) map.reset();
        }
        if (!map && referenced) map = buildPartialStudentIdMap(active, record.students);
        if (!map) continue;
        // Matching students are not enough for another class, whose name must also equal the
        // snapshot's after normalising. The referenced class is exempt, so it is still found after
        // being renamed.
        if (referenced || normalizeReconstructionName(group.name) == snapshotName)
            candidates.push_back({group, *map, referenced});
    }
    sortCandidates(candidates, [](const SavedRecordClassCandidate& each) { return each.classGroup.name; });
    return Success(std::move(candidates));
}

Result<std::vector<SavedRecordTemplateCandidate>, SavedRecordReconstructionError>
SavedRecordReconstructionService::findTemplateMatches(const SavedRecord& record,
                                                      const TemplateMatchDiagnostics& diagnostics) {
    // The caller may pass empty diagnostics; testing here lets the code below report without
    // asking.
    const auto report = [&](const QString& id, const QString& reason) {
        if (diagnostics) diagnostics(id, reason);
    };
    const auto live = templates_.getAllFormTemplates();
    if (live.isFailure()) {
        report(kGlobalDiagnostics, QStringLiteral("templateLoadFailed"));
        return Failure(SavedRecordReconstructionError::templateLoadFailed);
    }
    const std::optional<QList<FormField>> recordFields = reconstructTemplateFields(record);
    if (!recordFields) {
        report(kGlobalDiagnostics, QStringLiteral("unsupportedSnapshotField"));
        return Failure(SavedRecordReconstructionError::unsupportedSnapshotField);
    }

    std::vector<SavedRecordTemplateCandidate> candidates;
    for (const FormTemplate& formTemplate : live.value()) {
        const bool referenced = record.templateRefId == formTemplate.id;
        const QList<FormField> liveFields = sanitizedLiveFields(formTemplate);
        std::optional<TemplateFieldIdMap> map;
        // Ids are compared only for the form the record was saved from. If that gives no map, the
        // form still gets the signature comparison that all other forms go through.
        if (referenced) map = fieldIdMapByIdAndType(*recordFields, liveFields);
        QString mismatch;
        if (!map) {
            auto bySignature = fieldIdMapBySignature(*recordFields, liveFields);
            // The comparison answers either a map or the reason for the mismatch as text, so
            // `mismatch` is filled exactly when `map` stays empty.
            if (auto* paired = std::get_if<TemplateFieldIdMap>(&bySignature)) {
                map = std::move(*paired);
            } else {
                mismatch = std::get<QString>(bySignature);
            }
        }
        if (!map) {
            report(formTemplate.id, mismatch);
            continue;
        }
        // Each live form leads to one report, a mismatch or this one. A referenced form with 5
        // paired fields reads "candidate_added:isExactRefMatch=true,mappedFields=5".
        report(formTemplate.id, QStringLiteral("candidate_added:isExactRefMatch=%1,mappedFields=%2")
                                    .arg(referenced ? QStringLiteral("true") : QStringLiteral("false"))
                                    .arg(map->size()));
        candidates.push_back({formTemplate, *map, referenced});
    }
    sortCandidates(candidates, [](const SavedRecordTemplateCandidate& each) { return each.formTemplate.title; });
    return Success(std::move(candidates));
}

// The number is added even when the plain name is free, and counts up from 1 until the normalised
// result is not taken. "5A" becomes "5A - Duplicate 2" if "5A - Duplicate 1" exists, and copying
// "5A - Duplicate 1" itself gives "5A - Duplicate 1 - Duplicate 1".
QString SavedRecordReconstructionService::buildDuplicateName(const QString& name, const QStringList& existingNames) {
    const QString trimmed = trimUnicode(name);
    QStringList taken;
    for (const QString& existing : existingNames) taken << normalizeReconstructionName(existing);
    for (int n = 1;; ++n) {
        const QString candidate = trimmed + QStringLiteral(" - Duplicate ") + QString::number(n);
        if (!taken.contains(normalizeReconstructionName(candidate))) return candidate;
    }
}

Result<SavedRecordCreatedClass, SavedRecordReconstructionError> SavedRecordReconstructionService::createClassFromRecord(
    const SavedRecord& record, bool asDuplicate) {
    if (!record.classSnapshot) return Failure(SavedRecordReconstructionError::missingClassSnapshot);
    // Loaded even when no duplicate name is wanted, so a failing load ends the call before
    // anything is created.
    const auto classes = classes_.getAllClassGroups();
    if (classes.isFailure()) return Failure(SavedRecordReconstructionError::classLoadFailed);

    QString name = trimUnicode(record.classSnapshot->name);
    if (asDuplicate) {
        QStringList existing;
        for (const ClassGroup& group : classes.value()) existing << group.name;
        name = buildDuplicateName(name, existing);
    }
    const auto created = classes_.createClassGroup({name});
    if (created.isFailure()) return Failure(SavedRecordReconstructionError::classCreateFailed);

    SavedRecordCreatedClass result{created.value(), {}};
    if (record.students.isEmpty()) return Success(std::move(result));
    std::vector<StudentInput> inputs;
    for (const StudentSnapshot& snapshot : record.students)
        inputs.push_back({snapshot.displayName, snapshot.studentCode, snapshot.colorValue, snapshot.defaultColorValue});
    const auto students = students_.createStudentsBatch(result.classGroup.id, inputs);
    if (students.isFailure()) {
        // No half-made class stays behind; whether the removal worked changes nothing to the answer.
        (void)classes_.deleteClassGroup(result.classGroup.id);
        return Failure(SavedRecordReconstructionError::studentCreateFailed);
    }
    // The inputs carry no record student id, so position is the only link between a snapshot and
    // its new student. This relies on the batch answering one student per input, in the same
    // order.
    for (qsizetype i = 0; i < record.students.size(); ++i)
        result.studentIdMap.insert(record.students[i].id, students.value()[static_cast<std::size_t>(i)].id);
    return Success(std::move(result));
}

// The record is taken by value because a coroutine keeps its parameters in its own frame, so the
// caller may let its copy go while the creation is awaited.
QCoro::Task<Result<FormTemplate, SavedRecordReconstructionError>>
SavedRecordReconstructionService::createFormFromRecord(SavedRecord record, bool asDuplicate) {
    // The snapshot is checked before the live forms are loaded, the reverse of
    // findTemplateMatches, so when both fail the two calls answer different errors.
    std::optional<QList<FormField>> fields = reconstructTemplateFields(record);
    if (!fields) co_return Failure(SavedRecordReconstructionError::unsupportedSnapshotField);
    const auto live = templates_.getAllFormTemplates();
    if (live.isFailure()) co_return Failure(SavedRecordReconstructionError::templateLoadFailed);

    QString title = trimUnicode(record.templateSnapshot.title);
    if (asDuplicate) {
        QStringList existing;
        for (const FormTemplate& formTemplate : live.value()) existing << formTemplate.title;
        title = buildDuplicateName(title, existing);
    }
    FormTemplate values = templateSettingsOfSnapshot(record.templateSnapshot);
    // Title and fields are set after the snapshot's settings, so they replace whatever those
    // brought along.
    values.title = title;
    values.fields = std::move(*fields);
    auto creation = templates_.createFormTemplate(std::move(values));
    const auto created = co_await std::move(creation);
    if (created.isFailure()) co_return Failure(SavedRecordReconstructionError::formCreateFailed);
    co_return Success(created.value());
}

// A template without a draft is a success holding none. Each draft error, including the one for an
// empty id, becomes draftLoadFailed.
Result<std::optional<FormDraft>, SavedRecordReconstructionError> SavedRecordReconstructionService::getDraftForTemplate(
    const QString& templateId) {
    const auto draft = drafts_.getDraft(templateId);
    if (draft.isFailure()) return Failure(SavedRecordReconstructionError::draftLoadFailed);
    return Success(draft.value());
}

// Does not fail itself and changes nothing in the store. A missing class candidate is passed on as
// it is, and the mode is fixed to reuse.
Result<SavedRecordReusePayload, SavedRecordReconstructionError> SavedRecordReconstructionService::buildReusePayload(
    const std::optional<SavedRecordClassCandidate>& classCandidate, const SavedRecord& record,
    const SavedRecordTemplateCandidate& templateCandidate) {
    return Success(buildSavedRecordReusePayload(classCandidate, SavedRecordReuseMode::reuse, record, templateCandidate,
                                                clock_.now()));
}

}  // namespace sk
