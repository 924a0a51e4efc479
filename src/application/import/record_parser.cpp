/*
 * Turns the JSON of saved records back into record values, either a whole list at once or one
 * record at a time. A record is read top down: its template, class, students, values and notes
 * each go through a small reader that checks member types and throws at the first fault, with the
 * path of the faulty member. The public functions catch those throws, so a fault costs one record
 * and comes back as an error value. Long lists are split into slices read on worker threads, and
 * each thread keeps template snapshots it has read, so records of one form share them.
 */
#include "application/import/record_parser.h"

#include "application/import/file_validator.h"
#include "application/records/saved_record_sync_payload.h"
#include "data/mappers/recent_decodes.h"
#include "domain/common/json_error.h"
#include "domain/entities/custom_footer_settings_json.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/form_note_json.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace sk {
namespace {

// Reads one JSON object, throwing JsonError at the first member that breaks its rule: a
// required member missing or null, or any member present with a value of another type.
class MemberReader {
public:
    // Keeps a reference, so the object must outlive the reader and stay unchanged while it is
    // used. An empty path marks the record's root, whose members are then named without a prefix.
    MemberReader(const Json& object, QString path) : object_(object), path_(std::move(path)) {}

    // A missing key answers with a shared null value, so the readers below treat missing and null
    // alike and need only one test for both.
    const Json& value(const char* key) const {
        static const Json absent;
        // A JSON object finds a key by walking its members in order; the template's forty or so
        // are sorted once instead.
        if (object_.is_object() && object_.size() > kWalkedMembers) {
            // Sorted at the first lookup and kept for the later ones. The object has more than
            // eight members here, so an empty index can only mean that it was not built yet.
            if (sorted_.empty()) sortMembers();
            const std::string_view wanted(key);
            // The search gives the first key not below the wanted one, which for an absent key is
            // some other member or the end; hence both tests before it is used.
            const auto found =
                std::lower_bound(sorted_.begin(), sorted_.end(), wanted,
                                 [](const Member& member, std::string_view k) { return member.first < k; });
            return found != sorted_.end() && found->first == wanted ? *found->second : absent;
        }
        const auto found = object_.find(key);
        return found == object_.end() ? absent : *found;
    }
    // Within "template" the key "title" gives "template.title"; at the root, "savedAt" stays
    // "savedAt".
    QString pathOf(const char* key) const { return path_.isEmpty() ? QLatin1String(key) : path_ + '.' + key; }

    // Looks the value up again to choose the message: null or missing reads as missing, anything
    // else as a wrong type. Being noreturn, it lets callers go on as if the type were right.
    [[noreturn]] void fail(const char* key, const char* expected) const {
        const Json& found = value(key);
        const QString place = pathOf(key);
        if (found.is_null()) throw JsonError(place, QStringLiteral("\"%1\" is missing").arg(place));
        throw JsonError(place, QStringLiteral("\"%1\" must be %2, not %3").arg(place, QLatin1String(expected),
                                                                                jsonTypeName(found)));
    }

    // The type must match exactly, and null matches none of the types asked for, so it fails as
    // missing. Numbers have several JSON types (signed, unsigned, float) and so go through the
    // number readers instead.
    const Json& required(const char* key, Json::value_t type, const char* expected) const {
        const Json& found = value(key);
        if (found.type() != type) fail(key, expected);
        return found;
    }
    QString requiredText(const char* key) const {
        return QString::fromStdString(required(key, Json::value_t::string, "a string").get<std::string>());
    }
    // An empty text is a value here, not none; only null or a missing key gives none.
    std::optional<QString> text(const char* key) const {
        const Json& found = value(key);
        if (found.is_null()) return std::nullopt;
        if (!found.is_string()) fail(key, "a string");
        return QString::fromStdString(found.get<std::string>());
    }
    // Only true and false pass: 0, 1 or "true" fail.
    std::optional<bool> flag(const char* key) const {
        const Json& found = value(key);
        if (found.is_null()) return std::nullopt;
        if (!found.is_boolean()) fail(key, "a boolean");
        return found.get<bool>();
    }
    // Any number, cut toward zero.
    std::optional<std::int64_t> truncated(const char* key) const {
        const Json& found = value(key);
        if (found.is_null()) return std::nullopt;
        // Integers are taken directly, since a detour through double would lose digits above 2^53.
        if (found.is_number_integer()) return found.get<std::int64_t>();
        if (!found.is_number_float() || !std::isfinite(found.get<double>())) fail(key, "a number");
        const double number = std::trunc(found.get<double>());
        // A cast to 64 bits from a double beyond their range is undefined, so the limit sits a
        // little inside 2^63 (about 9.223e18). Within it 2.9 gives 2 and -2.9 gives -2.
        if (number >= 9.2e18 || number <= -9.2e18) fail(key, "a number within 64 bits");
        return static_cast<std::int64_t>(number);
    }
    // An integer only: a number written with a fraction fails.
    std::optional<std::int64_t> integer(const char* key) const {
        const Json& found = value(key);
        if (found.is_null()) return std::nullopt;
        // The way the number is written decides: 3 passes, 3.0 is a float and fails, while
        // `truncated` would take both.
        if (!found.is_number_integer()) fail(key, "an integer");
        return found.get<std::int64_t>();
    }
    std::optional<double> real(const char* key) const {
        const Json& found = value(key);
        if (found.is_null()) return std::nullopt;
        // Integers pass too and are converted, so 40 reads as 40.0.
        if (!found.is_number()) fail(key, "a number");
        return found.get<double>();
    }
    // A text that does not parse as a time reads as none.
    std::optional<Timestamp> time(const char* key) const {
        // Only a text may fail to parse quietly; a number or other type under the key still throws
        // in `text`.
        const auto found = text(key);
        return found ? Timestamp::parseIso8601(*found) : std::nullopt;
    }
    // The pointer leads into the object being read and is good only as long as that object; null
    // stands for a missing or null member.
    const Json* optionalObject(const char* key) const {
        const Json& found = value(key);
        if (found.is_null()) return nullptr;
        if (!found.is_object()) fail(key, "an object");
        return &found;
    }
    // A list of byte values; a value that is no list is ignored.
    std::optional<QByteArray> byteList(const char* key) const {
        const Json& found = value(key);
        if (!found.is_array()) return std::nullopt;
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(found.size()));
        for (const Json& byte : found) {
            // Checked before the cast, which would fold 256 to 0. One bad element, 12.0 included,
            // fails the whole list instead of being skipped.
            if (!byte.is_number_integer() || byte.get<std::int64_t>() < 0 || byte.get<std::int64_t>() > 255)
                fail(key, "a list of byte values");
            bytes.append(static_cast<char>(byte.get<std::int64_t>()));
        }
        return bytes;
    }
    QString path() const { return path_; }

private:
    // Objects of up to this many members are searched directly, as sorting them would cost more
    // than the few lookups; from nine on the sorted index is used.
    static constexpr std::size_t kWalkedMembers = 8;
    using Member = std::pair<std::string_view, const Json*>;

    // The index holds views of the keys and pointers to the values, not copies, so it too depends
    // on the object staying as it is.
    void sortMembers() const {
        sorted_.reserve(object_.size());
        for (auto member = object_.cbegin(); member != object_.cend(); ++member)
            sorted_.emplace_back(member.key(), &member.value());
        std::sort(sorted_.begin(), sorted_.end(),
                  [](const Member& a, const Member& b) { return a.first < b.first; });
    }

    const Json& object_;
    QString path_;
    // Mutable because const lookups fill it on demand. That makes even const use of one reader
    // from several threads a data race; each reader here is a local of one call.
    mutable std::vector<Member> sorted_;
};

FieldSnapshot parseField(const Json& object, const QString& path) {
    const MemberReader field(object, path);
    FieldSnapshot snapshot;
    snapshot.id = field.requiredText("id");
    snapshot.label = field.requiredText("label");
    snapshot.type = field.requiredText("type");
    snapshot.description = field.text("description");
    // These go in first so that "config" can overwrite them: a top-level "minValue" of 1 with a
    // "minValue" of 0 in "config" ends as 0. Nulls are left out.
    for (const char* legacy : {"minValue", "maxValue", "listOptions"}) {
        if (!field.value(legacy).is_null()) snapshot.options[legacy] = field.value(legacy);
    }
    if (const Json* config = field.optionalObject("config")) {
        // Entries are copied whatever their type, so a null in "config" also replaces an older
        // top-level value.
        for (const auto& [key, value] : config->items()) snapshot.options[key] = value;
    }
    return snapshot;
}

TemplateSnapshot parseTemplate(const Json& object, const QString& path) {
    const MemberReader source(object, path);
    TemplateSnapshot snapshot;
    // The fields are read before the title, so when both are bad the error names the field.
    const Json& fields = source.required("fields", Json::value_t::array, "an array");
    for (std::size_t index = 0; index < fields.size(); ++index) {
        // The index counts from zero: a bad label in the third field is reported at
        // "template.fields[2].label".
        const QString fieldPath = QStringLiteral("%1.fields[%2]").arg(path).arg(index);
        if (!fields[index].is_object()) throw JsonError(fieldPath, QStringLiteral("\"%1\" must be an object").arg(fieldPath));
        snapshot.fields.append(parseField(fields[index], fieldPath));
    }
    snapshot.title = source.requiredText("title");
    snapshot.code = source.text("code");
    snapshot.version = source.truncated("version");
    snapshot.description = source.text("description");
    snapshot.authorName = source.text("authorName");
    snapshot.colorValue = source.truncated("colorValue");
    snapshot.createdAt = source.time("createdAt");
    // For these three settings a value that is no object counts as none. `optionalObject` would
    // throw instead and refuse the record.
    if (const Json& note = source.value("formNote"); note.is_object()) snapshot.formNote = formNoteFromJson(note);
    if (const Json& header = source.value("customHeaderSettings"); header.is_object())
        snapshot.customHeaderSettings = customHeaderSettingsFromJson(header);
    if (const Json& footer = source.value("customFooterSettings"); footer.is_object())
        snapshot.customFooterSettings = customFooterSettingsFromJson(footer);
    // Missing and null read as false, but a value of another type still throws.
    const auto flag = [&source](const char* key) { return source.flag(key).value_or(false); };
    snapshot.headerEnabled = flag("headerEnabled");
    snapshot.customHeaderEnabled = flag("customHeaderEnabled");
    snapshot.headerFirstPageOnly = flag("headerFirstPageOnly");
    snapshot.headerDividerEnabled = flag("headerDividerEnabled");
    snapshot.headerPaddingEnabled = flag("headerPaddingEnabled");
    snapshot.footerEnabled = flag("footerEnabled");
    snapshot.customFooterEnabled = flag("customFooterEnabled");
    snapshot.footerFirstPageOnly = flag("footerFirstPageOnly");
    snapshot.footerDividerEnabled = flag("footerDividerEnabled");
    snapshot.footerPaddingEnabled = flag("footerPaddingEnabled");
    snapshot.pageNumbersEnabled = flag("pageNumbersEnabled");
    snapshot.showFormTitleInPdf = flag("showFormTitleInPdf");
    snapshot.headerImage = source.byteList("headerImage");
    snapshot.footerImage = source.byteList("footerImage");
    // The default stands in only for a missing or null value; a 0 in the package stays 0.
    snapshot.headerPaddingPx = source.truncated("headerPaddingPx").value_or(35);
    snapshot.footerPaddingPx = source.truncated("footerPaddingPx").value_or(35);
    snapshot.headerDividerLengthPercent = source.truncated("headerDividerLengthPercent").value_or(100);
    snapshot.footerDividerLengthPercent = source.truncated("footerDividerLengthPercent").value_or(100);
    snapshot.headerDividerColorValue = source.truncated("headerDividerColorValue");
    snapshot.footerDividerColorValue = source.truncated("footerDividerColorValue");
    snapshot.backgroundStartColorValue = source.truncated("backgroundStartColorValue");
    snapshot.backgroundEndColorValue = source.truncated("backgroundEndColorValue");
    snapshot.headerHeightPt = source.real("headerHeightPt");
    snapshot.footerHeightPt = source.real("footerHeightPt");
    snapshot.oneLineExportHeightPt = source.real("oneLineExportHeightPt");
    return snapshot;
}

// Keeps the list's order and does not look for repeated ids. The first bad student throws, which
// refuses the whole record and not just that student.
QList<StudentSnapshot> parseStudents(const Json& list) {
    QList<StudentSnapshot> students;
    for (std::size_t index = 0; index < list.size(); ++index) {
        const QString path = QStringLiteral("students[%1]").arg(index);
        if (!list[index].is_object()) throw JsonError(path, QStringLiteral("\"%1\" must be an object").arg(path));
        const MemberReader student(list[index], path);
        StudentSnapshot snapshot;
        snapshot.id = student.requiredText("id");
        snapshot.displayName = student.requiredText("displayName");
        snapshot.studentCode = student.text("studentCode");
        // Stricter than the template's colours: a colour written with a fraction is refused here,
        // while `truncated` cuts it there.
        snapshot.colorValue = student.integer("colorValue");
        snapshot.defaultColorValue = student.integer("defaultColorValue");
        students.append(std::move(snapshot));
    }
    return students;
}

// Student id -> a copy of its map of values; entries whose value is no map are dropped.
Json parseValues(const Json& values) {
    // Starts as an object so that a record without values gets an empty map, not null. The ids are
    // not compared with the student list.
    Json kept = Json::object();
    for (const auto& [studentId, byField] : values.items()) {
        if (byField.is_object()) kept[studentId] = byField;
    }
    return kept;
}

// Each note as text: a text as it is, null as the empty text, anything else as its JSON.
QMap<QString, QString> parseNotes(const Json* notes) {
    QMap<QString, QString> texts;
    if (!notes) return texts;
    for (const auto& [studentId, note] : notes->items()) {
        const QString key = QString::fromStdString(studentId);
        if (note.is_string()) {
            texts.insert(key, QString::fromStdString(note.get<std::string>()));
        } else {
            // A null note keeps its student's entry in the map, with an empty text, instead of
            // dropping it.
            texts.insert(key, note.is_null() ? QString() : dumpJson(note));
        }
    }
    return texts;
}

// The comparison is exact, so "Manual" with a capital reads as import.
RecordSource sourceOf(const std::optional<QString>& text) {
    if (!text) return RecordSource::import_;
    if (*text == QLatin1String("manual")) return RecordSource::manual;
    if (*text == QLatin1String("sync")) return RecordSource::sync;
    return RecordSource::import_;  // "import", "import_" and anything else
}

// A template snapshot as read, and whether its part of the sync payload encoded already; the
// records of one form share both.
struct ReadTemplate {
    TemplateSnapshot snapshot;
    // Held by pointer so that all copies of this reading share one mark: setting it through one
    // record is seen by the next record with the same snapshot. A plain bool would be copied and
    // the mark lost.
    std::shared_ptr<bool> payloadEncodes = std::make_shared<bool>(false);
};

// The records saved from one version of a form carry the same template snapshot: each thread
// reads each one once (the values are implicitly shared, so records share them).
ReadTemplate parseRecordTemplate(const Json& object) {
    // One store per thread needs no lock, and the marks in it are touched by that thread alone.
    // The result must depend on the template's JSON only, which is why the path is a constant;
    // anything specific to a record would leak into others.
    thread_local RecentDecodes<Json, ReadTemplate, JsonIdenticalHash, 256, JsonIdenticalEqual> recent;
    return recent.decoded(object, [&object] { return ReadTemplate{parseTemplate(object, QStringLiteral("template"))}; });
}

// `templatePayloadEncodes`, when given, is the mark of the record's template snapshot.
SavedRecord readRecord(const Json& object, const std::optional<QString>& sourceReferenceOverride,
                       std::shared_ptr<bool>* templatePayloadEncodes = nullptr) {
    // The order of the reads decides which fault is reported when a record has several: the
    // template comes first, the record's own id only after students, values and notes.
    const MemberReader source(object, {});
    SavedRecord record;
    ReadTemplate read = parseRecordTemplate(source.required("template", Json::value_t::object, "an object"));
    record.templateSnapshot = std::move(read.snapshot);
    if (templatePayloadEncodes) *templatePayloadEncodes = std::move(read.payloadEncodes);
    if (const Json* classGroup = source.optionalObject("classGroup"))
        record.classSnapshot = ClassSnapshot{MemberReader(*classGroup, QStringLiteral("classGroup")).requiredText("name")};
    record.students = parseStudents(source.required("students", Json::value_t::array, "an array"));
    record.valuesByStudentId = parseValues(source.required("values", Json::value_t::object, "an object"));
    if (const Json* common = source.optionalObject("commonValues")) record.commonValues = *common;
    record.notesByStudentId = parseNotes(source.optionalObject("notes"));
    // Handed on whatever its type, null included; no type is checked at this point.
    record.inputStatesByStudentId = decodeStudentInputStates(source.value("inputStates"));
    record.id = source.requiredText("id");
    const QString savedAt = source.requiredText("savedAt");
    const auto saved = Timestamp::parseIso8601(savedAt);
    // The one time that must parse, as a record cannot do without it; the other two below become
    // none instead.
    if (!saved) throw JsonError(QStringLiteral("savedAt"), QStringLiteral("\"savedAt\" is not a date-time: ") + savedAt);
    record.savedAt = *saved;
    record.status = parseRecordStatusName(source.requiredText("status")).value_or(RecordStatus::draft);
    record.source = sourceOf(source.text("source"));
    // The override counts when present, even as an empty text. The record's own reference is then
    // not read at all, so a wrong type there goes unnoticed.
    record.sourceReference = sourceReferenceOverride ? sourceReferenceOverride : source.text("sourceReference");
    record.editedFromRecordId = source.text("editedFromRecordId");
    record.editedFromSavedAt = source.time("editedFromSavedAt");
    record.deletedAt = source.time("deletedAt");
    record.templateRefId = source.text("templateRefId");
    record.classRefId = source.text("classRefId");
    return record;
}

// Runs while an error is being handled, so it avoids the throwing reader and copes with any
// element: one that is no object has no "id" to find and gives "unknown". An id that is no text is
// shown as its JSON.
QString idTextOf(const Json& element) {
    const auto found = element.find("id");
    if (found == element.end() || found->is_null()) return QStringLiteral("unknown");
    if (found->is_string()) return QString::fromStdString(found->get<std::string>());
    return dumpJson(*found);
}

}  // namespace

ParsedRecords RecordParser::parseRecords(const Json& records, const std::optional<QString>& sourceReferenceOverride) {
    ParsedRecords parsed;
    // Anything but a list gives an empty answer without an error.
    if (!records.is_array()) return parsed;
    // A year of records is read side by side on worker threads, a few hundred to a task; the
    // answers keep the records' order.
    constexpr std::size_t kRecordsPerTask = 256;
    // Half-open index ranges: 600 records give 0 to 256, 256 to 512 and 512 to 600.
    std::vector<std::pair<std::size_t, std::size_t>> slices;
    for (std::size_t from = 0; from < records.size(); from += kRecordsPerTask)
        slices.emplace_back(from, std::min(records.size(), from + kRecordsPerTask));
    using Answers = std::vector<Result<ParsedRecord, RecordValidationError>>;
    // Runs on several threads at once, so it only reads the shared list and fills a vector of its
    // own. Capturing by reference holds because the call below waits for all slices.
    const auto readSlice = [&](const std::pair<std::size_t, std::size_t>& slice) {
        Answers answers;
        answers.reserve(slice.second - slice.first);
        for (std::size_t at = slice.first; at < slice.second; ++at)
            answers.push_back(parseListedRecord(records[at], sourceReferenceOverride));
        return answers;
    };
    std::vector<Answers> read;
    // The blocking map returns its results in the order of the slices, which keeps the records in
    // order. Up to 256 records make a single slice, read on the calling thread without the cost of
    // handing it over.
    if (slices.size() > 1) read = QtConcurrent::blockingMapped<std::vector<Answers>>(slices, readSlice);
    else if (!slices.empty()) read.push_back(readSlice(slices.front()));
    parsed.records.reserve(static_cast<qsizetype>(records.size()));
    for (Answers& answers : read) {
        for (auto& listed : answers) {
            // Failed records leave no gap, so a position in the result need not match the one in
            // the package.
            if (listed.isSuccess()) parsed.records.append(std::move(listed.value()));
            else parsed.errors.append(listed.error());
        }
    }
    return parsed;
}

Result<ParsedRecord, RecordValidationError> RecordParser::parseListedRecord(
    const Json& element, const std::optional<QString>& sourceReferenceOverride) {
    try {
        // Filled by `readRecord` whenever it returns. The mark is set only after the payload check
        // has passed, so a throw leaves it false and the next record with this template has its
        // template part checked again.
        std::shared_ptr<bool> templateEncodes;
        SavedRecord record = readRecord(element, sourceReferenceOverride, &templateEncodes);
        // The record must be one this program can send on as it came. The template's part is
        // encoded once per snapshot: it depends on nothing else.
        checkSavedRecordSyncPayload(record, *templateEncodes);
        *templateEncodes = true;
        // Copied out first, because the record itself is moved into the result on the next line.
        QString id = record.id;
        return Success(ParsedRecord{std::move(id), std::move(record), false});
    } catch (const std::exception& error) {
        // The id is taken from the JSON, since the record may have failed before its id was read.
        return Failure(RecordValidationError{idTextOf(element), QString::fromUtf8(error.what())});
    }
}

// Unlike `parseListedRecord`, this neither checks that the record can be written back as a payload
// nor takes an override, and a value that is no object gets a message of its own.
Result<SavedRecord, QString> RecordParser::parseRecord(const Json& record) {
    if (!record.is_object()) return Failure(QStringLiteral("A record must be an object, not ") + jsonTypeName(record));
    try {
        return Success(readRecord(record, std::nullopt));
    } catch (const std::exception& error) {
        return Failure(QString::fromUtf8(error.what()));
    }
}

}  // namespace sk
