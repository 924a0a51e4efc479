#pragma once

#include "application/storage/storage_info.h"
#include "application/storage/storage_record_reader.h"
#include "data/locations/app_directories.h"

#include <QFuture>
#include <QSet>
#include <QString>

namespace sk {

// Everything one measurement needs, gathered on the main thread so that the walk touches neither
// the store nor anything shared. A plain value: copy it into the worker.
struct StorageMeasurement {
    QString dataDirectory;                   // the application data directory; empty when none could be found
    QString temporaryDirectory;              // the program's own temporary folder; empty when there is none
    QSet<QString> profileAttachmentSha256s;  // attachment file names that belong to the profile
};

// Walks the data directory, sorting every file into its category (classifyAppDataFile), and adds
// the program's temporary folder to `other`; the data directory's trash (DataFolderTrash), whose
// files were deleted, is left out. Links are not followed; a file that vanishes between
// the listing and the reading of its size (the store writing while the walk runs) is left out.
// Never fails: a data directory that is missing, cannot be listed, or holds a file whose size
// cannot be read for another reason gives the all-zero value; a temporary folder that is missing
// or cannot be listed adds what could be measured of it.
//
// Synchronous, and may take long on a big tree. It shares no state, so it is safe on any thread:
// run it off the UI thread, as in `QtConcurrent::run(measureStorage, calculator.prepare())`.
StorageInfo measureStorage(const StorageMeasurement& measurement);

// The storage overview of the data management settings: how much the program keeps on the
// device, by category.
class StorageCalculator {
public:
    // Both must outlive this object.
    StorageCalculator(const AppDirectories& directories, const StorageRecordReader& records)
        : directories_(directories), records_(records) {}

    // On the main thread, since it reads the store. Finds the folders (creating the data
    // directory when missing) and the profile's attachment files: the profile photo's two images,
    // the school logo and the thumbnails their blob records name. A profile box that cannot be
    // read leaves its images out; a failure reading the blobs leaves every thumbnail out. Quick:
    // no folder is walked.
    StorageMeasurement prepare() const;

    // prepare() on the calling thread, then measureStorage on Qt's global thread pool. Call it on
    // the main thread and await the future (QFutureWatcher, or co_await with QCoro); never wait
    // for it on the UI thread. The future always ends with a value.
    QFuture<StorageInfo> calculate() const;

private:
    const AppDirectories& directories_;
    const StorageRecordReader& records_;
};

}  // namespace sk
