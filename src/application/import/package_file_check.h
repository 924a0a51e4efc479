#pragma once

#include "application/archive/zip_file_reader.h"
#include "application/import/import_service.h"
#include "application/import/listed_record_reader.h"
#include "application/import/package_document_stream.h"
#include "application/import/resident_growth_watch.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sk {

// The checks of ImportService::validatePackageFile over a package file, as a reading that its
// caller drives: each `readNext` inflates and reads the next 64 KiB of the package's document, so
// that a caller may give the event loop a turn between two (the record import of a restore). Each
// record that reads, marked when stored here, goes to the sink as soon as it is read; `finish`
// then answers what validatePackageFile answers. Logs under "ImportService". Main thread only.
class PackageFileCheck {
public:
    // What the store holds, asked only once the file opened as a package.
    using ExistingRecordIds = std::function<std::optional<QSet<QString>>()>;
    using ParsedRecordSink = ImportService::ParsedRecordSink;

    PackageFileCheck(const RecordPackageFile& file, std::optional<QString> fileName, const ExistingRecordIds& existing,
                     ParsedRecordSink sink);
    PackageFileCheck(const PackageFileCheck&) = delete;
    PackageFileCheck& operator=(const PackageFileCheck&) = delete;

    // Reads the next 64 KiB of the document; false once there is nothing more to read (the document
    // ended, or the file was refused).
    bool readNext();
    // After `readNext` answered false: the records still being read go to the sink, and the result.
    ImportResult finish();

private:
    ImportResult invalid(const QString& why);
    // Takes one record's reading; false to stop the reading (a record that is no JSON).
    bool take(ListedRecordReading reading);

    ImportResult result_;
    ParsedRecordSink sink_;
    std::optional<QString> failure_;
    std::optional<ZipFileReader> package_;
    std::optional<ZipFileReader::MemberReading> document_;
    std::optional<QSet<QString>> existing_;
    ImportErrors checkErrors_;
    ImportErrors readErrors_;
    QStringList warnings_;
    std::optional<QString> recordSyntaxError_;
    std::optional<ZipError> readFailure_;
    bool refused_ = false;
    ResidentGrowthWatch memory_;
    ListedRecordReader records_;
    PackageDocumentStream stream_;
};

}  // namespace sk
