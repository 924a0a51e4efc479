/*
 * Checks an import package and collects its problems as a list of errors instead of stopping at
 * the first bad record. validate goes from size to decoding to validateDocument, where a failure
 * in either of the first two steps ends the work with that one error. validateDocument checks the
 * listed records and passes their count and errors to validateStreamedDocument, which checks the
 * top level and joins the two lists. A caller that reads records one at a time can use
 * validateListedRecord and validateStreamedDocument directly, and gets the same order of errors.
 */
#include "application/import/file_validator.h"

#include "application/archive/vasorec_package_codec.h"
#include "core/time/timestamp.h"

#include <QRegularExpression>

namespace sk {
namespace {

const QString kIsoDateTime = QStringLiteral("string (ISO 8601)");
const QString kInvalidIsoDateTime = QStringLiteral("Invalid ISO 8601 date-time");

// The value must be a string, since the conversion throws for other types. The callers here test
// is_string first.
QString textOf(const Json& value) { return QString::fromStdString(value.get<std::string>()); }

bool isIsoDateTimeText(const Json& value) { return Timestamp::parseIso8601(textOf(value)).has_value(); }

// A time member that is present: a text that parses, or its error.
void checkTime(const Json& value, const QString& path, ImportErrors& errors) {
    if (!value.is_string()) {
        errors.append(SchemaError{path, kIsoDateTime, jsonTypeName(value)});
    } else if (!isIsoDateTimeText(value)) {
        errors.append(InvalidFieldValueError{path, kInvalidIsoDateTime});
    }
}

// A text member that is present and must be one of `allowed`.
void checkChoice(const Json& value, const QString& path, const QStringList& allowed, ImportErrors& errors) {
    // The comparison is case-sensitive: "draft" passes where "Draft" is reported.
    if (!value.is_string()) {
        errors.append(SchemaError{path, QStringLiteral("string"), jsonTypeName(value)});
    } else if (!allowed.contains(textOf(value))) {
        errors.append(InvalidFieldValueError{path, QStringLiteral("Must be one of: ") + allowed.join(", ")});
    }
}

// Expects an object; the caller reports other types itself. Each key is tested with contains
// before it is indexed, because indexing a const Json with a missing key is undefined behaviour.
void validateTemplateStructure(const Json& templateObject, const QString& recordPath, ImportErrors& errors) {
    const QString path = recordPath + QStringLiteral(".template");
    if (!templateObject.contains("title")) {
        errors.append(MissingFieldError{path + ".title"});
    } else if (!templateObject["title"].is_string()) {
        errors.append(SchemaError{path + ".title", QStringLiteral("string"), jsonTypeName(templateObject["title"])});
    }
    // Optional, and looser than the package's own version: a fraction such as 1.5 passes here, as
    // no value is compared.
    if (templateObject.contains("version") && !templateObject["version"].is_number())
        errors.append(SchemaError{path + ".version", QStringLiteral("number"), jsonTypeName(templateObject["version"])});
    if (!templateObject.contains("fields")) {
        errors.append(MissingFieldError{path + ".fields"});
    } else if (!templateObject["fields"].is_array()) {
        errors.append(SchemaError{path + ".fields", QStringLiteral("array"), jsonTypeName(templateObject["fields"])});
    }
}

// A key holding null is present: it fails the type checks with the type null.
void validateRecordStructure(const Json& record, std::size_t index, ImportErrors& errors) {
    const QString path = QStringLiteral("records[%1]").arg(index);
    // Absent keys are reported together first. The checks below each ask contains again, so a
    // missing key gives one error and does not stop the others. "source" is not listed because it
    // may be absent.
    for (const char* key : {"id", "savedAt", "status", "template", "students", "values"}) {
        if (!record.contains(key)) errors.append(MissingFieldError{path + '.' + QLatin1String(key)});
    }
    if (record.contains("id")) {
        const Json& id = record["id"];
        if (!id.is_string()) {
            errors.append(SchemaError{path + ".id", QStringLiteral("string (UUID)"), jsonTypeName(id)});
        } else if (!isUuidText(textOf(id))) {
            errors.append(InvalidFieldValueError{path + ".id", QStringLiteral("Invalid UUID format")});
        }
    }
    // Paths are built from the record's index, so a bad time in the fourth record is reported at
    // records[3].savedAt.
    if (record.contains("savedAt")) checkTime(record["savedAt"], path + ".savedAt", errors);
    if (record.contains("status"))
        checkChoice(record["status"], path + ".status", {"draft", "complete", "archived"}, errors);
    if (record.contains("source"))
        checkChoice(record["source"], path + ".source", {"manual", "import", "import_", "sync"}, errors);
    if (record.contains("template")) {
        // Guards the call, which looks up keys and so needs an object.
        if (record["template"].is_object()) {
            validateTemplateStructure(record["template"], path, errors);
        } else {
            errors.append(SchemaError{path + ".template", QStringLiteral("object"), jsonTypeName(record["template"])});
        }
    }
    if (record.contains("students") && !record["students"].is_array())
        errors.append(SchemaError{path + ".students", QStringLiteral("array"), jsonTypeName(record["students"])});
    if (record.contains("values") && !record["values"].is_object())
        errors.append(SchemaError{path + ".values", QStringLiteral("object"), jsonTypeName(record["values"])});
}

}  // namespace

std::optional<FileSizeLimitError> FileValidator::checkFileSize(std::int64_t fileSize) {
    // A file of exactly the cap passes; one byte more is refused.
    if (fileSize > kRecordPackageFileCap) return FileSizeLimitError{fileSize, kRecordPackageFileCap};
    return std::nullopt;
}

FileValidation FileValidator::validate(const QByteArray& bytes) {
    FileValidation validation;
    // Comes before decoding, so an oversized package costs no decoding work. The result then has
    // no document.
    if (auto tooLarge = checkFileSize(bytes.size())) {
        validation.errors.append(*tooLarge);
        return validation;
    }
    auto decoded = VasoRecPackageCodec::decode(bytes);
    if (decoded.isFailure()) {
        validation.errors.append(InvalidFileError{QStringLiteral("Invalid VasoRec package: ") + decoded.error().message});
        return validation;
    }
    return validateDocument(std::move(decoded.value().exportData));
}

FileValidation FileValidator::validateDocument(Json document, bool capRecords) {
    ImportErrors recordErrors;
    std::size_t recordCount = 0;
    // When "records" is missing or is no array, the count stays 0 and no record is checked; the
    // top-level checks report the problem.
    if (const auto records = document.find("records"); records != document.end() && records->is_array()) {
        recordCount = records->size();
        for (std::size_t index = 0; index < recordCount; ++index) validateListedRecord((*records)[index], index, recordErrors);
    }
    // The document is moved only after the loop, because the loop reads the records through an
    // iterator into it.
    return validateStreamedDocument(std::move(document), recordCount, std::move(recordErrors), capRecords);
}

FileValidation FileValidator::validateStreamedDocument(Json head, std::size_t recordCount, ImportErrors recordErrors,
                                                       bool capRecords) {
    FileValidation validation;
    // The document is stored in the result before any check, so that it is returned along with the
    // errors. The reference points at the stored copy, as head is empty-handed after the move.
    const Json& document = *(validation.document = std::move(head));
    ImportErrors& errors = validation.errors;
    for (const char* key : {"version", "exportedAt", "records"}) {
        if (!document.contains(key)) errors.append(MissingFieldError{QLatin1String(key)});
    }
    // The lookups below index these three keys without asking again, so a missing one must end the
    // checks here. The record errors are then left out of the result.
    if (!errors.isEmpty()) return validation;

    const Json& version = document["version"];
    // Judged by JSON type, not by value: 1 is accepted, while 1.0 is stored as a real number and
    // gives a schema error. A wrong version does not stop the checks that follow.
    if (!version.is_number_integer()) {
        errors.append(SchemaError{QStringLiteral("version"), QStringLiteral("integer"), jsonTypeName(version)});
    } else if (const auto number = version.get<std::int64_t>(); number != 1 && number != 2) {
        errors.append(UnsupportedVersionError{number});
    }
    checkTime(document["exportedAt"], QStringLiteral("exportedAt"), errors);

    const Json& records = document["records"];
    if (!records.is_array()) {
        errors.append(SchemaError{QStringLiteral("records"), QStringLiteral("array"), jsonTypeName(records)});
        return validation;
    }
    // Uses the count passed in and not the size of the array, which is empty when the records were
    // read apart. With 10,001 records the limit error is added and the record errors still follow
    // it.
    if (capRecords && static_cast<std::int64_t>(recordCount) > kMaxImportedRecords)
        errors.append(RecordLimitError{static_cast<std::int64_t>(recordCount)});
    // Appended last, so top-level problems come first and record problems follow in the order they
    // were collected.
    errors.append(std::move(recordErrors));
    return validation;
}

// An element that is no object gets a single error for its type, because its keys cannot be looked
// up.
void FileValidator::validateListedRecord(const Json& record, std::size_t index, ImportErrors& errors) {
    if (record.is_object()) {
        validateRecordStructure(record, index, errors);
    } else {
        errors.append(SchemaError{QStringLiteral("records[%1]").arg(index), QStringLiteral("object"), jsonTypeName(record)});
    }
}

QString jsonTypeName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return QStringLiteral("null");
    case Json::value_t::boolean: return QStringLiteral("boolean");
    // The library stores signed and unsigned integers as separate types; both get one name so that
    // messages do not depend on the sign.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return QStringLiteral("integer");
    case Json::value_t::number_float: return QStringLiteral("real number");
    case Json::value_t::string: return QStringLiteral("string");
    case Json::value_t::array: return QStringLiteral("array");
    case Json::value_t::object: return QStringLiteral("object");
    default: return QStringLiteral("binary");
    }
}

bool isUuidText(const QString& text) {
    // Compiled once, on the first call. The anchoring makes the whole text have to match; without
    // it, a longer text that merely contains a UUID would pass.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}")));
    return pattern.match(text).hasMatch();
}

}  // namespace sk
