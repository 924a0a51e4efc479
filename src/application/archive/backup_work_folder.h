#pragma once

#include <QString>

#include <memory>
#include <optional>

class QTemporaryDir;

namespace sk {

// A folder of its own inside the program's temporary folder for the files of one full backup
// being built or restored (its child packages): made with mode 0700 under a fresh name, and
// removed with everything in it when the value goes, whatever the work's outcome.
class BackupWorkFolder {
public:
    // None when `temporaryDirectory` is empty or the folder cannot be made there.
    static std::optional<BackupWorkFolder> create(const QString& temporaryDirectory);

    BackupWorkFolder(BackupWorkFolder&&) noexcept;
    BackupWorkFolder& operator=(BackupWorkFolder&&) noexcept;
    ~BackupWorkFolder();

    // `name` inside the folder.
    QString filePath(const QString& name) const;

private:
    explicit BackupWorkFolder(std::unique_ptr<QTemporaryDir> folder);

    std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace sk
