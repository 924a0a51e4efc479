#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <variant>

namespace sk {

// The largest number of records one record package may carry.
inline constexpr std::int64_t kMaxImportedRecords = 10'000;

// Why a record package, or one record of it, cannot be taken. Each kind makes its own sentence
// (`message()`), which the import sheet, the package preview and the conflict review show as it is.

// "Invalid file format: " + details.
struct InvalidFileError {
    QString details;
    QString message() const { return QStringLiteral("Invalid file format: ") + details; }
    bool operator==(const InvalidFileError&) const = default;
};

// "Schema error at records[0].id: expected string (UUID), got integer". `actual` names the JSON
// type of the value found (see jsonTypeName).
struct SchemaError {
    QString path;
    QString expected;
    QString actual;
    QString message() const {
        return QStringLiteral("Schema error at %1: expected %2, got %3").arg(path, expected, actual);
    }
    bool operator==(const SchemaError&) const = default;
};

// "Unsupported version: 3. Supported versions: 1, 2".
struct UnsupportedVersionError {
    std::int64_t version = 0;
    QList<std::int64_t> supportedVersions{1, 2};
    QString message() const;
    bool operator==(const UnsupportedVersionError&) const = default;
};

// "Missing required field: " + a key or a path.
struct MissingFieldError {
    QString field;
    QString message() const { return QStringLiteral("Missing required field: ") + field; }
    bool operator==(const MissingFieldError&) const = default;
};

// "Invalid value at " + path + ": " + reason.
struct InvalidFieldValueError {
    QString path;
    QString reason;
    QString message() const { return QStringLiteral("Invalid value at %1: %2").arg(path, reason); }
    bool operator==(const InvalidFieldValueError&) const = default;
};

// "Record " + id + ": " + reason: a record that cannot be read or stored.
struct RecordValidationError {
    QString recordId;
    QString reason;
    QString message() const { return QStringLiteral("Record %1: %2").arg(recordId, reason); }
    bool operator==(const RecordValidationError&) const = default;
};

// "File too large: 300.0 MB. Maximum: 256.0 MB".
struct FileSizeLimitError {
    std::int64_t fileSize = 0;
    std::int64_t maxSize = 268'435'456;
    QString message() const;
    bool operator==(const FileSizeLimitError&) const = default;
};

// "Too many records: 10001. Maximum: 10000".
struct RecordLimitError {
    std::int64_t recordCount = 0;
    std::int64_t maxRecords = kMaxImportedRecords;
    QString message() const {
        return QStringLiteral("Too many records: %1. Maximum: %2").arg(recordCount).arg(maxRecords);
    }
    bool operator==(const RecordLimitError&) const = default;
};

// The store could not say which records are here already, so no record can be told new from
// existing, and importing could overwrite what the teacher keeps.
struct ExistingRecordsUnknownError {
    QString message() const {
        return QStringLiteral("Could not check which records already exist on this device.");
    }
    bool operator==(const ExistingRecordsUnknownError&) const = default;
};

using ImportError = std::variant<InvalidFileError, SchemaError, UnsupportedVersionError, MissingFieldError,
                                 InvalidFieldValueError, RecordValidationError, FileSizeLimitError,
                                 RecordLimitError, ExistingRecordsUnknownError>;
using ImportErrors = QList<ImportError>;

// The sentence of any import error.
QString importErrorMessage(const ImportError& error);

// A byte count as the size messages give it: "512 bytes", "1.5 KB", "256.0 MB" (one decimal,
// 1,024 bytes to the KB).
QString formatImportBytes(std::int64_t bytes);

}  // namespace sk
