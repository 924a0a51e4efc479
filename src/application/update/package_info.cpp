/*
 * Works out which program is running from the Qt application object, with fixed values to fall
 * back on. The platform loader signals trouble by throwing, and the safe wrapper turns that into a
 * warning and the fallback, so its callers need no error handling of their own.
 */
#include "application/update/package_info.h"

#include "core/logging/log.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>
#include <stdexcept>

namespace sk {

PackageInfo PackageInfo::fallback() {
    return {QStringLiteral("Quennet: Sheet Keeper"), QStringLiteral("vaso_ledger"), QStringLiteral("2.1.0"),
            QStringLiteral("212"), QString()};
}

PackageInfo loadPlatformPackageInfo() {
    if (!QCoreApplication::instance()) throw std::runtime_error("no application object");
    const QString name = QCoreApplication::applicationName();
    const QString versionText = QCoreApplication::applicationVersion();
    if (name.isEmpty() || versionText.isEmpty())
        throw std::runtime_error("the application has no name or version");
    // The split is at the first plus: "2.1.0+212" has it at index 5, giving version "2.1.0" and
    // build number "212". Without a plus the whole text is the version and the build number stays
    // empty.
    const qsizetype plus = versionText.indexOf(u'+');
    return {name, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
            plus < 0 ? versionText : versionText.left(plus), plus < 0 ? QString() : versionText.mid(plus + 1),
            QString()};
}

PackageInfo loadPackageInfoSafely(const PackageInfoLoader& loader) {
    try {
        // An empty std::function must not be called, so it is tested first and the platform loader
        // takes its place.
        return loader ? loader() : loadPlatformPackageInfo();
    } catch (const std::exception& error) {
        log(QStringLiteral("loadPackageInfo failed"), QStringLiteral("PackageInfo"), LogLevel::warning,
            QString::fromUtf8(error.what()));
    } catch (...) {
        log(QStringLiteral("loadPackageInfo failed"), QStringLiteral("PackageInfo"), LogLevel::warning,
            QStringLiteral("unknown error"));
    }
    return PackageInfo::fallback();
}

}  // namespace sk
