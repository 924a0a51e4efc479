#pragma once

#include "application/import/import_error.h"
#include "domain/common/json.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace sk {

// What checking a record package found: the package document whenever it decoded (also when
// errors were found), and every problem in the order found; no errors means the file passed.
struct FileValidation {
    std::optional<Json> document;
    ImportErrors errors;
};

// Checks a record package (".krcd") as a whole before any record is read or stored: its size,
// whether it decodes, "version" (1 or 2), "exportedAt", "records" (at most 10,000, each checked
// on: a record's id, save time, status, source, template title, version and fields, its students
// and values), reporting every problem it finds as an import error. Looks no deeper: students,
// values and attachments are the reader's and the import's. Never throws; stateless, any thread.
class FileValidator {
public:
    static FileValidation validate(const QByteArray& bytes);
    // The checks of the decoded package document alone (a package read from a file member by
    // member). `capRecords` false: any number of records passes (a backup's records child, which
    // carries every record of the device).
    static FileValidation validateDocument(Json document, bool capRecords = true);
    // The same checks of a document whose records were read apart, one at a time: `head` is the
    // document with "records" empty when it was an array, `recordCount` how many it listed and
    // `recordErrors` what validateListedRecord found in them. The same errors in the same order.
    static FileValidation validateStreamedDocument(Json head, std::size_t recordCount, ImportErrors recordErrors,
                                                   bool capRecords);
    // The checks of one element of "records", at its index.
    static void validateListedRecord(const Json& record, std::size_t index, ImportErrors& errors);

    // The one step that needs only the file's size, so that a file can be refused before it is
    // read: FileSizeLimitError above 268,435,456 bytes.
    static std::optional<FileSizeLimitError> checkFileSize(std::int64_t fileSize);
};

// The JSON type of a value as the schema errors name it: "null", "boolean", "integer", "real
// number", "string", "array", "object".
QString jsonTypeName(const Json& value);

// 8, 4, 4, 4 and 12 hexadecimal digits of either case joined by hyphens, nothing around them.
bool isUuidText(const QString& text);

}  // namespace sk
