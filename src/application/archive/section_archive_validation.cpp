// Checking a chosen package before it is imported: SectionArchiveService::validateArchive.
#include "application/archive/section_archive_service.h"

#include "application/archive/archive_group_json.h"
#include "application/archive/backup_children.h"
#include "application/archive/checked_backup_records.h"
#include "application/archive/archive_package_reading.h"
#include "application/archive/forms_archive_dependency_summary.h"
#include "application/compiler/class_selector_records_compiler_service.h"
#include "application/import/file_validator.h"
#include "application/import/import_service.h"
#include "application/links/connection_link_service.h"
#include "data/repositories/form_template_repository.h"
#include "data/repositories/group_repository.h"
#include "domain/entities/form_field_type.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/field_schema_validation.h"
#include "domain/schema/form_template_validation.h"

#include <QFile>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <QFileInfo>
#include <QScopeGuard>

#include <exception>
#include <optional>
#include <stdexcept>
#include <variant>

namespace sk {
namespace {

const QString kPackageCheckClosed = QStringLiteral("The package check was closed before it ended.");

const QString kValidatedFormsPath = QStringLiteral("sections/forms.json");
const QString kValidatedGroupsPath = QStringLiteral("sections/groups.json");
const QString kValidatedClassesPath = QStringLiteral("sections/classes.json");
// A package other than a full backup is checked in memory whole: its file may be as large as one
// package member may inflate to.
constexpr std::int64_t kMaxInMemoryPackageFileBytes = kArchivePackageZipLimits.maxEntryBytes;

// "Expected Forms Archive, but the selected file is Full Backup Archive."
QString kindMismatch(ArchivePackageKind expected, ArchivePackageKind found) {
    return QStringLiteral("Expected ") + displayName(expected) + QStringLiteral(", but the selected file is ") +
           displayName(found) + QLatin1Char('.');
}

const QString kRecordPackagesUnavailable = QStringLiteral("Record packages are not available here.");
const QString kNoFolderToCheckBackup =
    QStringLiteral("The program's temporary folder cannot be used to check this full backup.");
const QString kLinkIdLimitSentence = QStringLiteral(
    "Delete or disconnect at least one connected form bundle before adding another one. Link IDs are limited from "
    "#A-0 to #Z-9.");

// What ends a check early: a format error gives its own message, anything else "Archive could not
// be validated: " + its text.
struct ValidationFormatFault {
    QString message;
};
struct ValidationFault : std::runtime_error {
    explicit ValidationFault(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// A section as parsed: none when the member is absent, else its JSON or why it does not read.
using ParsedSection = std::optional<std::variant<Json, QString>>;

ParsedSection parsedSection(const ArchiveDecodedPackage& files, const QString& path) {
    const QByteArray* bytes = files.file(path);
    if (!bytes) return std::nullopt;
    try {
        return parseJsonText(std::string_view(bytes->constData(), std::size_t(bytes->size())));
    } catch (const Json::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

// The section's JSON; none when the member is absent. JSON that does not read is a format error.
std::optional<Json> validatedSection(const QString& path, ParsedSection section) {
    if (!section) return std::nullopt;
    if (QString* fault = std::get_if<QString>(&*section))
        throw ValidationFormatFault{path + QStringLiteral(": ") + *fault};
    return std::get<Json>(std::move(*section));
}

std::optional<Json> validatedSection(const ArchiveDecodedPackage& files, const QString& path) {
    return validatedSection(path, parsedSection(files, path));
}

// The forms section as the checks after reading it need it: whether it lists forms, and the
// groups its forms reference in their order, or why they could not be listed.
struct FormsSectionOutline {
    bool listsForms = false;
    QStringList referencedGroupIds;
    std::optional<QString> fault;
};

FormsSectionOutline outlineFormsSection(const Json& section) {
    FormsSectionOutline outline;
    outline.listsForms = section.is_array() && !section.empty();
    if (!section.is_array()) return outline;
    for (const Json& form : section) {
        if (!form.is_object()) {
            outline.fault = QStringLiteral("every entry of the forms section must be an object");
            break;
        }
        const auto referenced = SectionArchiveService::extractReferencedGroupIdsFromJson(form);
        if (referenced.isFailure()) {
            outline.fault = referenced.error();
            break;
        }
        outline.referencedGroupIds << referenced.value();
    }
    return outline;
}

}  // namespace

// What reading a forms package gives: why its forms section does not read, else the section's
// outline (none when the package has no section), its pictures, and, unless the section does not
// read, its templates with the warnings reading them gave (or what reading them threw). The
// section's JSON is made and freed where it is read.
struct FormsPackageReading {
    std::optional<QString> formsFault;
    std::optional<FormsSectionOutline> outline;
    PackagedPictureChecks pictures;
    std::optional<Result<QList<FormTemplate>, QString>> templates;
    QList<QStringList> templateProblems;  // validateFormTemplate of each template read, in order
    QStringList warnings;
    std::exception_ptr templatesFault;
};

namespace {

// The moment a check began, as the clock of the templates read in its worker: "now" for a
// template without its times, as on the main thread, and no clock shared across threads.
class CheckMoment final : public Clock {
public:
    explicit CheckMoment(Timestamp moment) : moment_(moment) {}
    Timestamp now() const override { return moment_; }

private:
    Timestamp moment_;
};

// Reads the forms package's section, its pictures unless told not to, and (checking, which
// writes nothing) its templates: pure, for a worker. None when the section or the pictures could
// not be read at all.
std::optional<FormsPackageReading> readFormsPackage(const ArchiveDecodedPackage& files, const ImageAssetStore* formNotes,
                                                    const ImageAssetStore* customHeaders, const Clock& clock,
                                                    bool withPictures = true) {
    FormsPackageReading read;
    ParsedSection forms;
    try {
        forms = parsedSection(files, kValidatedFormsPath);
        if (withPictures) read.pictures = readPackagedPictureChecks(files);
    } catch (...) {
        return std::nullopt;
    }
    if (forms && std::holds_alternative<QString>(*forms)) {
        read.formsFault = std::get<QString>(*forms);
        return read;
    }
    const Json* section = forms ? &std::get<Json>(*forms) : nullptr;
    if (section) read.outline = outlineFormsSection(*section);
    if (!formNotes || !customHeaders) return read;
    try {
        read.templates = readPackagedForms(FormsArchiveReadContext{files, FormsArchiveImageMode::checking, *formNotes,
                                                                   *customHeaders, clock, read.warnings,
                                                                   withPictures ? &read.pictures : nullptr, section});
        // Each template's own checks are pure: here too, not on the thread that runs the rest.
        if (read.templates->isSuccess())
            for (const FormTemplate& form : read.templates->value()) read.templateProblems << validateFormTemplate(form);
    } catch (...) {
        read.templatesFault = std::current_exception();
    }
    return read;
}

bool isArraySection(const ArchiveDecodedPackage& files, const QString& path) {
    const std::optional<Json> section = validatedSection(files, path);
    return section && section->is_array();
}

std::optional<ArchivePackageKind> manifestKind(const Json& manifest) {
    const auto found = manifest.find("packageKind");
    if (found == manifest.end() || found->is_null()) return std::nullopt;
    const QString text = found->is_string() ? QString::fromStdString(found->get<std::string>())
                                            : QString::fromStdString(found->dump());
    return archivePackageKindFromManifestValue(text);
}

std::optional<QString> manifestText(const Json& manifest, const char* key) {
    const auto found = manifest.find(key);
    if (found == manifest.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return QString::fromStdString(found->get<std::string>());
    return QString::fromStdString(found->dump());
}

const Json& manifestMember(const Json& manifest, const char* key) {
    static const Json absent;
    const auto found = manifest.find(key);
    return found == manifest.end() ? absent : *found;
}

Json groupItemValuesJson(const Group& group) {
    Json values = Json::array();
    for (const QString& value : group.itemValues()) values.push_back(value.toStdString());
    return values;
}

QString rawText(const Json& value) {
    if (value.is_null()) return {};
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

// What the manifest alone says into the preview: the manifest, the kind it names, its export time
// and counts. False, with the error, when it names no kind or another than `expected`: nothing
// past the manifest is checked then. Throws when a member has the wrong JSON type.
bool readManifestInto(ArchiveImportPreview& preview, const Json& manifest, std::optional<ArchivePackageKind> expected) {
    preview.manifest = manifest;
    const std::optional<ArchivePackageKind> kind = manifestKind(manifest);
    if (!kind) {
        preview.errors << QStringLiteral("Unsupported or missing package kind.");
        return false;
    }
    preview.expectedKind = *kind;
    preview.exportedAt = tryParseDate(manifestText(manifest, "exportedAt"));
    preview.entityCounts = parseEntityCounts(manifestMember(manifest, "entityCounts"));
    if (!expected || *expected == *kind) return true;
    preview.errors << kindMismatch(*expected, *kind);
    return false;
}

}  // namespace

std::vector<std::pair<QString, QByteArray>> SectionArchiveService::extractChildPackages(const ArchiveDecodedPackage& files) {
    std::vector<std::pair<QString, QByteArray>> children;
    for (const auto& [path, bytes] : files.files) {
        const auto kind = archiveKindFromPath(path);
        if (kind && *kind != ArchivePackageKind::master) children.emplace_back(path, bytes);
    }
    return children;
}

std::vector<Group> SectionArchiveService::extractMasterGroups(
    const std::vector<std::pair<QString, QByteArray>>& children) const {
    for (const auto& [path, bytes] : children) {
        if (archiveKindFromPath(path) != ArchivePackageKind::groups) continue;
        const auto decoded = ArchivePackageCodec::decode(bytes);
        if (decoded.isFailure()) return {};
        auto groups = decodePackagedGroups(decoded.value(), parts_.clock.now());
        return groups.isSuccess() ? std::move(groups.value()) : std::vector<Group>{};
    }
    return {};
}

QSet<QString> SectionArchiveService::extractMasterGroupIds(const std::vector<std::pair<QString, QByteArray>>& children) const {
    QSet<QString> ids;
    for (const Group& group : extractMasterGroups(children)) ids.insert(group.id);
    return ids;
}

Result<QStringList, QString> SectionArchiveService::extractReferencedGroupIdsFromJson(const Json& form) {
    QStringList ids;
    const auto fields = form.is_object() ? form.find("fields") : form.end();
    if (!form.is_object() || fields == form.end() || fields->is_null()) return Success(ids);
    if (!fields->is_array()) return Failure(QStringLiteral("form member \"fields\" must be an array"));
    for (const Json& field : *fields) {
        if (!field.is_object()) return Failure(QStringLiteral("every form field must be an object"));
        const auto typeMember = field.find("type");
        const FormFieldType type =
            parseFormFieldTypeName(typeMember == field.end() || typeMember->is_null()
                                       ? std::nullopt
                                       : std::optional<QString>(rawText(*typeMember)))
                .value_or(FormFieldType::textInput);
        static const Json kNoOptions = Json::object();
        const auto found = field.find("options");
        const Json& options = found != field.end() && found->is_object() ? *found : kNoOptions;
        QString id;
        if (type == FormFieldType::dropdown && rawText(options.value("optionSourceType", Json())).trimmed() == "group")
            id = rawText(options.value("optionSourceId", Json()));
        else if (type == FormFieldType::textInput &&
                 rawText(options.value("textSuggestionSourceType", Json())).trimmed() == "group")
            id = rawText(options.value("textSuggestionSourceId", Json()));
        if (!id.isEmpty() && !ids.contains(id)) ids << id;
    }
    return Success(ids);
}

ArchiveImportPreview SectionArchiveService::validateRecordArchive(const QByteArray& bytes,
                                                                  const std::optional<QString>& fileName) const {
    if (!parts_.imports) {
        ArchiveImportPreview preview;
        preview.expectedKind = ArchivePackageKind::records;
        preview.fileName = fileName;
        preview.bytes = bytes;
        preview.errors << kRecordPackagesUnavailable;
        return preview;
    }
    const ImportResult checked = parts_.imports->validateFile(bytes, fileName);
    ArchiveImportPreview preview = recordPreview(checked, checked.records.size(), fileName);
    preview.bytes = bytes;
    return preview;
}

ArchiveImportPreview SectionArchiveService::recordPreview(const ImportResult& checked, std::int64_t recordCount,
                                                          const std::optional<QString>& fileName) const {
    ArchiveImportPreview preview;
    preview.expectedKind = ArchivePackageKind::records;
    preview.fileName = fileName;
    preview.entityCounts = {{QStringLiteral("records"), recordCount}};
    preview.warnings = checked.warnings;
    for (const ImportError& error : checked.errors) preview.errors << importErrorMessage(error);
    return preview;
}

QCoro::Task<ArchiveImportPreview> SectionArchiveService::validateBackupChild(const BackupChild& child,
                                                                             QSet<QString> availableGroupIds,
                                                                             std::shared_ptr<ImportResult> checkedRecords) {
    if (archiveKindFromPath(child.path) == ArchivePackageKind::records) {
        // Checked within the backup's limits: the child carries every record of the device.
        ArchiveImportPreview preview;
        if (parts_.imports) {
            std::int64_t recordCount = 0;
            ImportResult checked = parts_.imports->validatePackageFile({child.filePath, kFullBackupZipLimits}, std::nullopt,
                                                                       [&recordCount](ParsedRecord) { ++recordCount; });
            preview = recordPreview(checked, checked.recordsRead ? recordCount : 0, child.path);
            if (checkedRecords) *checkedRecords = std::move(checked);
        } else {
            preview.expectedKind = ArchivePackageKind::records;
            preview.fileName = child.path;
            preview.errors << kRecordPackagesUnavailable;
        }
        preview.filePath = child.filePath;
        co_return preview;
    }
    const std::optional<QByteArray> bytes = readBackupChild(child.filePath);
    co_return co_await validateArchive(bytes.value_or(QByteArray()), child.path, std::move(availableGroupIds));
}

QCoro::Task<void> SectionArchiveService::checkMasterPackage(ZipFileReader& members, QStringList& warnings,
                                                            QStringList& errors, std::optional<BackupFileCheck> backupFile) {
    std::optional<BackupWorkFolder> folder = BackupWorkFolder::create(temporaryDirectory());
    if (!folder) {
        errors << kNoFolderToCheckBackup;
        co_return;
    }
    const auto children = extractBackupChildren(members, *folder);
    if (children.isFailure()) {
        errors << children.error();
        co_return;
    }
    if (children.value().empty()) {
        errors << QStringLiteral("Full backup archive does not contain any child packages.");
        co_return;
    }
    QSet<QString> groupIds;
    for (const Group& group : backupGroupsOf(children.value(), parts_.clock.now())) groupIds.insert(group.id);
    const std::weak_ptr<bool> alive = alive_;
    for (const BackupChild& child : children.value()) {
        const bool forms = archiveKindFromPath(child.path) == ArchivePackageKind::forms;
        const bool records = archiveKindFromPath(child.path) == ArchivePackageKind::records;
        const auto checkedRecords = records && backupFile && backupFile->stamp ? std::make_shared<ImportResult>() : nullptr;
        const ArchiveImportPreview preview =
            co_await validateBackupChild(child, forms ? groupIds : QSet<QString>(), checkedRecords);
        warnings << preview.warnings;
        errors << preview.errors;
        if (alive.expired()) co_return;
        // The first records child is the one a restore imports with its check's answer.
        if (checkedRecords && !checkedBackupRecords_ && preview.isValid() && checkedRecords->recordsRead) {
            const std::int64_t counted = preview.entityCounts.empty() ? 0 : preview.entityCounts.front().second;
            checkedBackupRecords_.reset(new CheckedBackupRecords{backupFile->path, *backupFile->stamp, child.path,
                                                                 std::move(*checkedRecords), counted});
        }
    }
}

QCoro::Task<void> SectionArchiveService::checkMasterBytes(const QByteArray& bytes, QStringList& warnings,
                                                          QStringList& errors) {
    std::optional<BackupWorkFolder> folder = BackupWorkFolder::create(temporaryDirectory());
    const QString path = folder ? folder->filePath(QStringLiteral("backup.kall")) : QString();
    QFile file(path);
    if (!folder || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        errors << kNoFolderToCheckBackup;
        co_return;
    }
    file.close();
    auto members = ZipFileReader::open(path, kFullBackupZipLimits);
    if (members.isFailure()) {
        errors << toText(members.error());
        co_return;
    }
    co_await checkMasterPackage(members.value(), warnings, errors);
}

QCoro::Task<ArchiveImportPreview> SectionArchiveService::validateArchiveFile(QString filePath,
                                                                             std::optional<QString> fileName,
                                                                             QSet<QString> availableGroupIds,
                                                                             std::optional<ArchivePackageKind> expectedKind) {
    const auto refused = [&](const QString& message) {
        ArchiveImportPreview preview;
        preview.expectedKind = expectedKind.value_or(ArchivePackageKind::master);
        preview.fileName = fileName;
        preview.errors << message;
        return preview;
    };
    const auto readWhole = [&]() -> std::optional<QByteArray> { return readBackupChild(filePath); };
    checkedBackupRecords_.reset();
    if (expectedKind == ArchivePackageKind::records ||
        (fileName && fileName->toLower().endsWith(fileExtension(ArchivePackageKind::records)))) {
        // A record file the teacher picked is held to its own size limit before it is read.
        if (const auto tooLarge = FileValidator::checkFileSize(QFileInfo(filePath).size())) {
            ArchiveImportPreview preview = refused(importErrorMessage(*tooLarge));
            preview.expectedKind = ArchivePackageKind::records;
            co_return preview;
        }
        const std::optional<QByteArray> bytes = readWhole();
        if (!bytes) co_return refused(QStringLiteral("The selected file could not be read."));
        co_return validateRecordArchive(*bytes, fileName);
    }
    // Taken before anything is read: a change to the file from now on shows in its stamp.
    const std::optional<FileStamp> stamp = fileStampOf(filePath);
    auto opened = ArchivePackageCodec::openFile(filePath, kFullBackupZipLimits);
    if (opened.isFailure()) co_return refused(opened.error().message);
    const Json manifest = opened.value().manifest;
    const std::optional<ArchivePackageKind> kind = manifestKind(manifest);
    if (!kind || (expectedKind && *expectedKind != *kind)) {
        // Nothing past the manifest is looked at, so nothing more is read.
        try {
            ArchiveImportPreview preview = refused(QString());
            preview.errors.clear();
            readManifestInto(preview, manifest, expectedKind);
            co_return preview;
        } catch (const std::exception& failure) {
            co_return refused(QStringLiteral("Archive could not be validated: ") + QString::fromUtf8(failure.what()));
        }
    }
    if (*kind != ArchivePackageKind::master) {
        // Every other package is read whole, once its file is known to fit in memory.
        const std::int64_t size = QFileInfo(filePath).size();
        if (size > kMaxInMemoryPackageFileBytes)
            co_return refused(FileSizeLimitError{size, kMaxInMemoryPackageFileBytes}.message());
        const std::optional<QByteArray> bytes = readWhole();
        if (!bytes) co_return refused(QStringLiteral("The selected file could not be read."));
        co_return co_await validateArchive(*bytes, fileName, std::move(availableGroupIds), expectedKind);
    }
    std::optional<ArchiveImportPreview> outcome;
    try {
        ArchiveImportPreview preview = refused(QString());
        preview.errors.clear();
        preview.expectedKind = ArchivePackageKind::master;
        preview.manifest = manifest;
        preview.filePath = filePath;
        preview.exportedAt = tryParseDate(manifestText(manifest, "exportedAt"));
        preview.entityCounts = parseEntityCounts(manifestMember(manifest, "entityCounts"));
        // Named, not a temporary of the awaited call: GCC 12 destroys such a temporary twice.
        std::optional<BackupFileCheck> checkedFile = BackupFileCheck{filePath, stamp};
        co_await checkMasterPackage(opened.value().members, preview.warnings, preview.errors, std::move(checkedFile));
        // A backup that failed its checks is not restored: nothing of it is kept.
        if (!preview.isValid()) checkedBackupRecords_.reset();
        outcome = std::move(preview);
    } catch (const std::exception& failure) {
        checkedBackupRecords_.reset();
        outcome = refused(QStringLiteral("Archive could not be validated: ") + QString::fromUtf8(failure.what()));
    }
    co_return std::move(*outcome);
}

QCoro::Task<ArchiveImportPreview> SectionArchiveService::validateArchive(QByteArray bytes,
                                                                         std::optional<QString> fileName,
                                                                         QSet<QString> availableGroupIds,
                                                                         std::optional<ArchivePackageKind> expectedKind) {
    if (expectedKind == ArchivePackageKind::records ||
        (fileName && fileName->toLower().endsWith(fileExtension(ArchivePackageKind::records))))
        co_return validateRecordArchive(bytes, fileName);

    const auto refused = [&](const QString& message) {
        ArchiveImportPreview preview;
        preview.expectedKind = expectedKind.value_or(ArchivePackageKind::master);
        preview.fileName = fileName;
        preview.bytes = bytes;
        preview.errors << message;
        return preview;
    };
    // Inflating the members and checking their checksums, then reading the forms section, its
    // pictures and templates, is most of the work: for a forms package it runs in one worker,
    // which reads the forms before the manifest's kind is known (a package of another kind is
    // refused all the same, what was read unused).
    std::optional<Result<ArchiveDecodedPackage, ArchiveFormatError>> decoded;
    std::optional<FormsPackageReading> formsRead;
    if (expectedKind == ArchivePackageKind::forms) {
        const std::weak_ptr<bool> alive = alive_;
        using DecodedForms = std::pair<Result<ArchiveDecodedPackage, ArchiveFormatError>, std::optional<FormsPackageReading>>;
        QFuture<DecodedForms> decoding =
            QtConcurrent::run([bytes, notes = parts_.formNoteAssets, headers = parts_.customHeaderAssets,
                               moment = CheckMoment(parts_.clock.now())] {
                DecodedForms done{ArchivePackageCodec::decode(bytes), std::nullopt};
                if (done.first.isFailure()) return done;
                done.second = readFormsPackage(done.first.value(), notes, headers, moment);
                // A section or pictures that do not read at all: the section alone, as the checks read it then.
                if (!done.second) done.second = readFormsPackage(done.first.value(), notes, headers, moment, false);
                return done;
            });
        decoding_.removeIf([](const QFuture<void>& work) { return work.isFinished(); });
        decoding_ << QFuture<void>(decoding);
        // Taken, not copied: the templates are large.
        const QFuture<void> decodingEnds(decoding);
        co_await decodingEnds;
        if (alive.expired()) co_return refused(kPackageCheckClosed);
        // Taking the result resets the future, which a copy kept to be waited for would then wait
        // on for ever: the finished copy goes first.
        decoding_.removeIf([](const QFuture<void>& work) { return work.isFinished(); });
        DecodedForms done = decoding.takeResult();
        decoding = {};
        decoded = std::move(done.first);
        formsRead = std::move(done.second);
    } else {
        decoded = ArchivePackageCodec::decode(bytes);
    }
    if (decoded->isFailure()) co_return refused(decoded->error().message);
    const ArchiveDecodedPackage& files = decoded->value();
    const Json& manifest = files.manifest;

    std::optional<ArchiveImportPreview> outcome;
    try {
        ArchiveImportPreview preview = refused(QString());
        preview.errors.clear();
        if (!readManifestInto(preview, manifest, expectedKind)) co_return preview;
        switch (preview.expectedKind) {
        case ArchivePackageKind::classes:
            if (!isArraySection(files, kValidatedClassesPath))
                preview.errors << QStringLiteral("Classes archive is missing sections/classes.json.");
            break;
        case ArchivePackageKind::groups:
            if (!isArraySection(files, kValidatedGroupsPath))
                preview.errors << QStringLiteral("Groups archive is missing sections/groups.json.");
            break;
        case ArchivePackageKind::forms: {
            // Named, not a temporary of the awaited call: GCC 12 destroys such a temporary twice.
            QCoro::Task<void> checking =
                checkFormsPackage(files, availableGroupIds, preview.warnings, preview.errors, std::move(formsRead));
            co_await std::move(checking);
            break;
        }
        case ArchivePackageKind::profile:
            checkProfilePackage(files, preview.warnings, preview.errors);
            break;
        case ArchivePackageKind::master:
            co_await checkMasterBytes(bytes, preview.warnings, preview.errors);
            break;
        case ArchivePackageKind::records:
            break;
        }
        outcome = std::move(preview);
    } catch (const ValidationFormatFault& fault) {
        outcome = refused(fault.message);
    } catch (const std::exception& failure) {
        outcome = refused(QStringLiteral("Archive could not be validated: ") + QString::fromUtf8(failure.what()));
    }
    co_return std::move(*outcome);
}

QCoro::Task<void> SectionArchiveService::checkFormsPackage(const ArchiveDecodedPackage& files,
                                                           const QSet<QString>& availableGroupIds, QStringList& warnings,
                                                           QStringList& errors, std::optional<FormsPackageReading> read) {
    // The forms section, the pictures (only looked at) and the templates are read in a worker:
    // they are most of the work. The service waits for it when it goes.
    if (!read) {
        const std::weak_ptr<bool> alive = alive_;
        QFuture<std::optional<FormsPackageReading>> reading = QtConcurrent::run(
            [copy = files, notes = parts_.formNoteAssets, headers = parts_.customHeaderAssets,
             moment = CheckMoment(parts_.clock.now())] { return readFormsPackage(copy, notes, headers, moment); });
        decoding_.removeIf([](const QFuture<void>& work) { return work.isFinished(); });
        decoding_ << QFuture<void>(reading);
        // Taken, not copied: the templates are large.
        const QFuture<void> readingEnds(reading);
        co_await readingEnds;
        if (alive.expired()) {
            errors << kPackageCheckClosed;
            co_return;
        }
        // Taking the result resets the future, which a copy kept to be waited for would then wait
        // on for ever: the finished copy goes first.
        decoding_.removeIf([](const QFuture<void>& work) { return work.isFinished(); });
        read = reading.takeResult();
        reading = {};
    }
    if (!read) read = readFormsPackage(files, parts_.formNoteAssets, parts_.customHeaderAssets, parts_.clock, false);
    if (!read) throw ValidationFault(QStringLiteral("the forms section could not be read"));
    // The checks below run on this thread without a pause; once they end, however they end, the
    // reading's many strings are freed in a worker, not here.
    const auto letReadingGo = qScopeGuard([this, &read] {
        QFuture<void> freeing = QtConcurrent::run([gone = std::move(*read)] {});
        read.reset();
        decoding_.removeIf([](const QFuture<void>& work) { return work.isFinished(); });
        decoding_ << freeing;
    });

    // 1. The section must hold at least one form; the other checks run all the same.
    if (read->formsFault) throw ValidationFormatFault{kValidatedFormsPath + QStringLiteral(": ") + *read->formsFault};
    if (!read->outline || !read->outline->listsForms)
        errors << QStringLiteral("Forms archive is missing sections/forms.json.");

    // 2. The templates, as they were read.
    if (!parts_.formNoteAssets || !parts_.customHeaderAssets || !parts_.formTemplates)
        throw ValidationFault(QStringLiteral("Forms packages are not available here."));
    if (read->templatesFault) std::rethrow_exception(read->templatesFault);
    warnings << read->warnings;
    const Result<QList<FormTemplate>, QString>& forms = *read->templates;
    if (forms.isFailure()) throw ValidationFault(forms.error());

    // 3. Two forms or more need a free Link ID.
    if (forms.value().size() >= 2 && parts_.links) {
        const auto capacity = parts_.links->ensureCapacity();
        if (capacity.isFailure()) {
            if (capacity.error() != ConnectionLinkError::linkIdLimitReached)
                throw ValidationFault(capacity.error().message());
            errors << kLinkIdLimitSentence;
        }
    }

    // 4. Each form's own checks, its group-backed fields against their groups.
    std::vector<Group> packagedGroups;
    if (validatedSection(files, kValidatedGroupsPath)) {
        auto groups = decodePackagedGroups(files, parts_.clock.now());
        if (groups.isFailure()) throw ValidationFault(groups.error());
        packagedGroups = std::move(groups.value());
    }
    errors << validatePackagedForms(forms.value(), read->templateProblems, packagedGroups);

    // 5. Every group a form references is packaged, will be here, or is here.
    QSet<QString> packagedIds;
    for (const Group& group : packagedGroups) packagedIds.insert(group.id);
    if (read->outline) {
        if (read->outline->fault) throw ValidationFault(*read->outline->fault);
        for (const QString& id : read->outline->referencedGroupIds) {
            if (packagedIds.contains(id) || availableGroupIds.contains(id)) continue;
            const auto found = parts_.groups.getById(id);
            if (found.isSuccess()) continue;
            if (found.error() == RepositoryError::notFound)
                errors << QStringLiteral("Form archive references missing group ") + quotedText(id) + QLatin1Char('.');
            else
                errors << QStringLiteral("Failed to inspect referenced group ") + quotedText(id) +
                              QStringLiteral(" on this device.");
        }
    }

    // 6. Every Records Compiler source is packaged or here.
    const FormsArchiveDependencySummary summary = FormsArchiveDependencySummary::fromManifest(files.manifest);
    if (summary.recordsCompilerSourceTemplates.empty()) co_return;
    const ClassSelectorRecordsCompilerService compiler;
    const QList<FormTemplate> packagedSources = compiler.availableSourceTemplates(forms.value());
    const auto stored = parts_.formTemplates->getAllIncludingArchived();
    if (stored.isFailure()) {
        errors << QStringLiteral("Failed to inspect Records Compiler source forms on this device.");
        co_return;
    }
    const QList<FormTemplate> localSources =
        compiler.availableSourceTemplates(QList<FormTemplate>(stored.value().begin(), stored.value().end()));
    errors << summary.missingSourceSentences(packagedSources, localSources, compiler);
}

QStringList SectionArchiveService::validatePackagedForms(const QList<FormTemplate>& forms,
                                                         const QList<QStringList>& templateProblems,
                                                         const std::vector<Group>& packagedGroups) const {
    QHash<QString, Group> packaged;
    for (const Group& group : packagedGroups) packaged.insert(group.id, group);
    // Groups read from this device in this call, absent ones remembered as none.
    QHash<QString, std::optional<Group>> loaded;
    const auto groupFor = [&](const QString& id) -> std::optional<Group> {
        if (const auto found = packaged.constFind(id); found != packaged.constEnd()) return *found;
        if (const auto found = loaded.constFind(id); found != loaded.constEnd()) return *found;
        const auto read = parts_.groups.getById(id);
        std::optional<Group> group = read.isSuccess() ? std::optional<Group>(read.value()) : std::nullopt;
        loaded.insert(id, group);
        return group;
    };

    QStringList problems;
    const auto add = [&problems](const FormTemplate& form, const QStringList& found) {
        for (const QString& problem : found) {
            const QString sentence = QStringLiteral("Form ") + quotedText(form.title) + QStringLiteral(": ") + problem;
            if (!problems.contains(sentence)) problems << sentence;
        }
    };
    for (qsizetype at = 0; at < forms.size(); ++at) {
        const FormTemplate& form = forms.at(at);
        add(form, templateProblems.at(at));
        for (const FormField& field : form.fields) {
            std::optional<QString> sourceId;
            if (isGroupBackedDropdown(field))
                sourceId = groupSourceIdForField(field);
            else if (isGroupBackedTextInput(field))
                sourceId = textInputSuggestionSourceIdForField(field);
            else
                continue;
            if (!sourceId) {
                add(form, validateFormFieldTemplateSchema(field, form.fields));
                continue;
            }
            // A group neither packaged nor here skips the choice checks; step 5 reports it.
            const std::optional<Group> group = groupFor(*sourceId);
            if (group) add(form, validateFormFieldTemplateSchema(field, form.fields, groupItemValuesJson(*group)));
        }
    }
    return problems;
}

}  // namespace sk
