#pragma once

#include <QFuture>
#include <QString>

namespace sk {

// The folder "trash" of the data folder, where deleted files are moved (one rename each, which
// never waits for the disk) so that nothing reaches them under their old names, then removed on a
// worker thread: on a disk that gives freed blocks back as they are freed, removing a flushed
// file waits for the disk. Nothing reads the trash and the storage measurement leaves it out;
// whatever an ended process left in it is removed at the next start. Being inside the data
// folder, it is on the same file system as the folders whose files go into it. No state but the
// path; main thread or workers alike.
class DataFolderTrash {
public:
    explicit DataFolderTrash(const QString& dataFolder);

    // A new empty folder of its own in the trash, to move files into; empty when none can be made.
    QString makePlace() const;
    // Removes the place with everything in it, on a worker thread.
    static QFuture<void> removeInBackground(const QString& place);
    // Removes, on a worker thread, everything the trash holds now: what an earlier process left.
    QFuture<void> emptyInBackground() const;

private:
    QString root_;
};

}  // namespace sk
