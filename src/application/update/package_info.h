#pragma once

#include <QString>

#include <functional>

namespace sk {

// What the running program says about itself, for the update check and the about page.
struct PackageInfo {
    QString appName;
    QString packageName;
    QString version;
    QString buildNumber;
    QString buildSignature;

    bool operator==(const PackageInfo&) const = default;

    // What is reported when the platform cannot tell: the release this code belongs to.
    static PackageInfo fallback();
};

// Gives the package information or throws when it cannot.
using PackageInfoLoader = std::function<PackageInfo()>;

// The application object's name and version. A version written "2.1.0+212" carries its build
// number after the plus. Throws when there is no application object or it has no name or version.
PackageInfo loadPlatformPackageInfo();

// Runs `loader` (the platform's when empty) and returns its answer; when it throws anything, logs
// the failure and returns PackageInfo::fallback(). Never throws.
PackageInfo loadPackageInfoSafely(const PackageInfoLoader& loader = {});

}  // namespace sk
