/*
 * Decodes a bundled package and reads the kind from its manifest, gathering what went wrong as
 * sentences instead of failing.
 */
#include "application/archive/bundled_classes_package.h"

#include "application/archive/archive_package_codec.h"

namespace sk {

BundledClassesPackage checkBundledClassesPackage(const QByteArray& bytes, const QString& fileName) {
    BundledClassesPackage checked{bytes, std::nullopt, {}};
    const auto decoded = ArchivePackageCodec::decode(bytes);
    if (decoded.isFailure()) {
        checked.errors << fileName + QStringLiteral(": ") + decoded.error().message;
        return checked;
    }
    const Json& manifest = decoded.value().manifest;
    const auto kind = manifest.find("packageKind");
    // Without the type test, get<std::string> would throw on a number; a missing, non-text or
    // unknown kind all end in the same sentence below.
    if (kind != manifest.end() && kind->is_string())
        checked.kind = archivePackageKindFromManifestValue(QString::fromStdString(kind->get<std::string>()));
    if (!checked.kind) checked.errors << fileName + QStringLiteral(": the package names no known package kind.");
    return checked;
}

}  // namespace sk
