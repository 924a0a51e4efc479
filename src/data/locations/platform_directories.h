#pragma once

#include <QString>

namespace sk {

// The platform's folders that the application data directory is found from. Each lookup gives
// an empty text when the platform has no such folder or cannot say where it is; none of them
// creates anything. Tests root every folder in a temporary one.
class PlatformDirectories {
public:
    virtual ~PlatformDirectories() = default;
    // The per-user folder for this program's own files.
    virtual QString applicationSupportDirectory() const = 0;
    // The user's documents folder, where earlier builds kept their store files.
    virtual QString documentsDirectory() const = 0;
    virtual QString temporaryDirectory() const = 0;
    virtual QString currentDirectory() const = 0;
    // The variable's value as it is set, or empty when unset.
    virtual QString environmentVariable(const char* name) const = 0;
};

// The folders of the running system, through QStandardPaths.
class SystemPlatformDirectories final : public PlatformDirectories {
public:
    QString applicationSupportDirectory() const override;
    QString documentsDirectory() const override;
    QString temporaryDirectory() const override;
    QString currentDirectory() const override;
    QString environmentVariable(const char* name) const override;
};

}  // namespace sk
