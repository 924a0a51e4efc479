#include "data/locations/app_directories.h"

#include "core/logging/log.h"
#include "data/locations/program_temporary_folder.h"

#include <QDir>
#include <QList>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace sk {
namespace {

namespace fs = std::filesystem;

const QString component = QStringLiteral("AppDirectories");

fs::path toPath(const QString& path) { return fs::path(path.toStdU16String()); }

QString fileName(const fs::path& path) { return QString::fromStdU16String(path.filename().u16string()); }

QString absolute(const QString& path) { return QDir(path).absolutePath(); }

QString describe(const std::error_code& error) { return QString::fromStdString(error.message()); }

// Why the folder does not exist after trying to create it, or nothing when it does.
std::optional<QString> creationFailure(const QString& path) {
    std::error_code error;
    fs::create_directories(toPath(path), error);
    if (error) return describe(error);
    if (!fs::is_directory(toPath(path), error)) return QStringLiteral("not a folder");
    return std::nullopt;
}

bool isDirectory(const QString& path) {
    std::error_code error;
    return fs::is_directory(toPath(path), error);
}

// Compaction files (".borvc") and everything else stay where they are.
bool isLegacyStoreFileName(const QString& name) {
    return name.endsWith(QLatin1String(".borv")) || name.endsWith(QLatin1String(".lock"));
}

// The store and lock files directly in `folder`; sub-folders are never looked into.
Result<QList<fs::path>, AppDirectoryError> legacyStoreFiles(const QString& folder) {
    QList<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator entry(toPath(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code typeError;
        if (entry->is_regular_file(typeError) && isLegacyStoreFileName(fileName(entry->path())))
            files.append(entry->path());
    }
    if (error)
        return Failure{
            AppDirectoryError{QStringLiteral("Cannot list the folder %1: %2").arg(folder, describe(error))}};
    return Success{files};
}

void logNotMigrated(const QString& name, const std::error_code& error) {
    log(QStringLiteral("legacy file not migrated name=%1").arg(name), component, LogLevel::warning,
        describe(error));
}

// The legacy copy of a file the data folder already holds: renamed to a name that is no store
// file, so the data folder's copy is the one the store opens and nothing is left to move again.
void setAside(const fs::path& source) {
    std::error_code error;
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = source;
        aside += n == 1 ? std::string(".legacy") : ".legacy-" + std::to_string(n);
        if (!fs::exists(aside, error)) break;
    }
    fs::rename(source, aside, error);
    if (error) return logNotMigrated(fileName(source), error);
    log(QStringLiteral(
            "legacy file set aside name=%1 renamedTo=%2 reason=the data folder already holds this file")
            .arg(fileName(source), fileName(aside)),
        component, LogLevel::warning);
}

// Copied under a temporary name and renamed into place, so that an interrupted copy never
// leaves a partial store file under the real name.
void moveLegacyFile(const fs::path& source, const fs::path& dataDirectory) {
    const QString name = fileName(source);
    const fs::path target = dataDirectory / source.filename();
    std::error_code error;
    if (fs::exists(target, error)) return setAside(source);
    if (error) return logNotMigrated(name, error);

    fs::path partial = target;
    partial += ".migrating";
    fs::copy_file(source, partial, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(partial, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        return logNotMigrated(name, error);
    }
    // Should the delete fail, the file stays in both places and is set aside at the next start.
    fs::remove(source, error);
    if (error) return logNotMigrated(name, error);
    log(QStringLiteral("migrated %1 to %2")
            .arg(name, QDir::cleanPath(QString::fromStdU16String(target.u16string()))),
        component);
}

}  // namespace

QString toText(const AppDirectoryError& error) { return error.message; }

Result<QString, AppDirectoryError> AppDirectories::getAppDataDirectory() const {
    const auto base = getBaseDirectory();
    if (base.isFailure()) return Failure{base.error()};
    const QString directory = QDir::cleanPath(base.value() + QStringLiteral("/vaso_ledger"));
    if (const auto failure = creationFailure(directory))
        return Failure{AppDirectoryError{
            QStringLiteral("Cannot create the application data folder %1: %2").arg(directory, *failure)}};
    return Success{directory};
}

Result<QString, AppDirectoryError> AppDirectories::getAppDataSubdirectory(const QString& name) const {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return Failure{AppDirectoryError{QStringLiteral("\"%1\" is not a folder name").arg(name)}};
    const auto base = getAppDataDirectory();
    if (base.isFailure()) return base;
    const QString directory = base.value() + QLatin1Char('/') + name;
    if (const auto failure = creationFailure(directory))
        return Failure{
            AppDirectoryError{QStringLiteral("Cannot create the folder %1: %2").arg(directory, *failure)}};
    return Success{directory};
}

QString AppDirectories::getAppTemporaryDirectory() const {
    const QString temporary = platform_.temporaryDirectory();
    if (temporary.isEmpty()) return {};
    // The system's folder is there on every real machine; a folder named for one is made.
    const QString system = QDir::cleanPath(absolute(temporary));
    if (!QDir().mkpath(system)) return {};
    return programTemporaryFolder(system).value_or(QString());
}

Result<Unit, AppDirectoryError> AppDirectories::migrateLegacyBorvData() const {
    const auto legacy = legacyBorvDirectory();
    if (legacy.isFailure()) return Failure{legacy.error()};
    const auto data = getAppDataDirectory();
    if (data.isFailure()) return Failure{data.error()};
    if (legacy.value() == data.value() || !isDirectory(legacy.value())) return Success{Unit{}};

    const auto files = legacyStoreFiles(legacy.value());
    if (files.isFailure()) return Failure{files.error()};
    for (const fs::path& file : files.value()) moveLegacyFile(file, toPath(data.value()));
    return Success{Unit{}};
}

Result<bool, AppDirectoryError> AppDirectories::verifyNoLegacyBorvFiles() const {
    const auto legacy = legacyBorvDirectory();
    if (legacy.isFailure()) return Failure{legacy.error()};
    if (!isDirectory(legacy.value())) return Success{true};
    return legacyStoreFiles(legacy.value()).map([](const QList<fs::path>& files) { return files.isEmpty(); });
}

Result<QString, AppDirectoryError> AppDirectories::getBaseDirectory() const {
    const QString support = platform_.applicationSupportDirectory();
    if (support.isEmpty()) return fallbackBaseDirectory();
    return Success{absolute(support)};
}

// Keeping the data in a folder that might be wiped, or nowhere, is worse than not starting:
// when no candidate can be created the caller gets an error naming every one tried.
Result<QString, AppDirectoryError> AppDirectories::fallbackBaseDirectory() const {
    QStringList refusals;
    for (const QString& candidate :
         {directoryFromEnvironment("APPDATA"), directoryFromEnvironment("LOCALAPPDATA"),
          platform_.temporaryDirectory(), platform_.currentDirectory()}) {
        if (candidate.isEmpty()) continue;
        const QString path = absolute(candidate);
        const auto failure = creationFailure(path);
        if (!failure) return Success{path};
        refusals.append(QStringLiteral("%1 (%2)").arg(path, *failure));
    }
    return Failure{AppDirectoryError{
        QStringLiteral(
            "No folder can hold the application data: the application support folder is unavailable "
            "and none of the other candidates can be created. Tried: %1.")
            .arg(refusals.isEmpty() ? QStringLiteral("none") : refusals.join(QStringLiteral("; ")))}};
}

// Empty when the variable is unset or only blanks.
QString AppDirectories::directoryFromEnvironment(const char* name) const {
    return platform_.environmentVariable(name).trimmed();
}

Result<QString, AppDirectoryError> AppDirectories::legacyBorvDirectory() const {
    const QString documents = platform_.documentsDirectory();
    if (documents.isEmpty()) return fallbackBaseDirectory();
    return Success{absolute(documents)};
}

}  // namespace sk
