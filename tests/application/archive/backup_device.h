/*
 * Gives archive tests a whole device as one object: fill it with records, classes, forms and a
 * profile, build a master archive from it, then check and restore such an archive on the same or
 * another device. The store helpers write through the repositories and services of the base
 * fixture, and the package service reads and writes those same objects. It is handed pointers to
 * members of the device, so the device must stay in place while the service is in use.
 */
#pragma once

#include "application/archive/section_archive_service.h"
#include "application/archive/forms_archive_fixture.h"
#include "application/await_task.h"
#include "application/export/scripted_export_platform.h"
#include "application/images/image_fixtures.h"
#include "application/import/import_service.h"
#include "application/profile/app_profile_service.h"
#include "application/records/saved_record_service_fixture.h"
#include "application/storage/repository_storage_record_reader.h"
#include "application/storage/storage_calculator.h"
#include "data/saved_record_sample.h"
#include "domain/entities/student_default_color.h"

#include <QColor>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace sk::test {

// One device with everything a full backup carries, over a real store in a folder of its own: the
// saved-record, attachment, profile and record import services, the template picture stores, the
// storage calculator, and the package service over all of them with its own temporary folder.
class BackupDevice : public SavedRecordServiceFixture {
public:
    // The test framework leaves this method pure virtual. The empty body lets a test create a
    // device as a plain object, or two of them for a backup and a restore, and the using lines
    // open the inherited members to it.
    void TestBody() override {}
    using SavedRecordServiceFixture::attachments;
    using SavedRecordServiceFixture::clock;
    using SavedRecordServiceFixture::home;
    using SavedRecordServiceFixture::ids;
    using SavedRecordServiceFixture::layer;
    using SavedRecordServiceFixture::platform;
    using SavedRecordServiceFixture::outbox;
    using SavedRecordServiceFixture::usage;
    using SavedRecordServiceFixture::usageCount;
    using SavedRecordServiceFixture::stored;

    BackupDevice() {
        // A fixed time is set before the package service is made, so that times taken from this
        // clock are known in advance.
        clock.set(Timestamp::parseIso8601(u"2026-03-05T08:30:12.345Z").value());
        QDir().mkpath(platform.temporary);
        // Made in the constructor body, when the members whose addresses parts() collects have
        // been constructed.
        packages = std::make_unique<SectionArchiveService>(parts());
    }

    // Collects the services for the package service. Most are plain pointers into this device,
    // which keeps ownership; the record exporter is shared.
    SectionArchiveServiceParts parts() {
        SectionArchiveServiceParts parts{layer->groups(), clock, ids, saveDialog, shareSheet, usage.get()};
        parts.classGroups = &layer->classGroups();
        parts.students = &layer->students();
        parts.attachments = attachments.get();
        parts.formTemplates = &layer->formTemplates();
        parts.formNoteAssets = &noteStore;
        parts.customHeaderAssets = &headerStore;
        parts.imports = &importer;
        parts.profile = &profile;
        parts.savedRecords = &layer->savedRecords();
        parts.recordExporter = std::make_shared<const VasoRecExporter>(*attachments, clock, kVasoRecExportedFrom);
        parts.storage = &storage;
        // Passed as a function, so the folder is looked up when it is needed. It captures this
        // device and must not be called after the device is gone.
        parts.temporaryDirectory = [this] { return directories.getAppTemporaryDirectory(); };
        return parts;
    }

    // The picture stores below call this from their initialisers, which works because it needs
    // only the inherited folder.
    QString dataPath(const char* name) const { return QString::fromStdString((home.path() / name).string()); }
    QString temporaryFolder() const { return directories.getAppTemporaryDirectory(); }

    ArchiveExportResult build(bool includeDeleted = false) {
        auto built = awaitTask(packages->buildMasterArchive(includeDeleted));
        // A failure is reported here and an empty result returned, so the calling test goes on.
        // The error is read only after a failure, as a successful result has none.
        EXPECT_TRUE(built.isSuccess()) << (built.isFailure() ? built.error().message().toStdString() : "");
        return built.isSuccess() ? built.value() : ArchiveExportResult{};
    }
    ArchiveImportPreview check(const QString& file) {
        // The display name is the same for every file, so a test cannot expect the real file name
        // in the preview.
        return awaitTask(packages->validateArchiveFile(file, QStringLiteral("backup.kall")));
    }
    ArchiveImportStats restore(const QString& file, ArchiveDuplicateMode mode = ArchiveDuplicateMode::replace,
                               std::optional<ArchiveImportConflictOverrides> overrides = std::nullopt,
                               std::optional<std::set<ArchivePackageKind>> kinds = std::nullopt) {
        // Importing takes the preview and not the file, so validation comes first. An invalid
        // preview is reported but still passed on. Leaving out overrides and kinds passes none to
        // the service.
        const ArchiveImportPreview preview = check(file);
        EXPECT_TRUE(preview.isValid()) << preview.errors.join(" | ").toStdString();
        auto restored = awaitTask(packages->importArchive(preview, mode, std::move(overrides), std::move(kinds)));
        EXPECT_TRUE(restored.isSuccess()) << (restored.isFailure() ? restored.error().message.toStdString() : "");
        return restored.isSuccess() ? restored.value() : ArchiveImportStats{};
    }

    // ASSERT ends just this helper, not the test that called it. The other store helpers behave
    // the same way.
    void storeRecord(const SavedRecord& record) { ASSERT_TRUE(layer->savedRecords().create(record).isSuccess()); }
    void attach(const QString& recordId, const QString& fieldId, const QByteArray& bytes,
                const std::optional<QByteArray>& thumbnail = std::nullopt) {
        ASSERT_TRUE(attachments->addAttachment({recordId, fieldId, bytes, "image/jpeg", "photo.jpg", thumbnail, "Front"})
                        .isSuccess());
    }
    void storeGroup(const QString& id, const QString& name) {
        Group group;
        group.id = id;
        group.name = name;
        // The item ids derive from the group id: "g1" gets "g1-1" and "g1-2", so groups with
        // different ids do not share item ids.
        group.items = {{id + "-1", "Red"}, {id + "-2", "Blue"}};
        group.createdAt = FormsArchiveFixture::kThen;
        group.updatedAt = FormsArchiveFixture::kThen;
        ASSERT_TRUE(layer->groups().create(group).isSuccess());
    }
    void storeTemplate(const FormTemplate& form) { ASSERT_TRUE(layer->formTemplates().create(form).isSuccess()); }
    void storeClass(const QString& id, const QString& name, const QStringList& students) {
        ClassGroup group;
        group.id = id;
        group.name = name;
        group.createdAt = FormsArchiveFixture::kThen;
        group.updatedAt = FormsArchiveFixture::kThen;
        // The class is stored before its students, who refer to it by id.
        ASSERT_TRUE(layer->classGroups().create(group).isSuccess());
        for (qsizetype at = 0; at < students.size(); ++at) {
            Student student;
            // Ids and sort order follow the position in the list: class "c1" with two names gives
            // c1-s0 at 0 and c1-s1 at 1. Two students of the same name therefore stay distinct.
            student.id = id + "-s" + QString::number(at);
            student.classGroupId = id;
            student.displayName = students[at];
            student.sortOrder = at;
            student.defaultColorValue = generateStudentDefaultColorValue(id, students[at], at);
            student.createdAt = FormsArchiveFixture::kThen;
            student.updatedAt = FormsArchiveFixture::kThen;
            ASSERT_TRUE(layer->students().create(student).isSuccess());
        }
    }
    // A profile that differs from the defaults and names a stored picture.
    void personalise() {
        AppProfileState state = AppProfileState::defaults(clock.now().toUtc());
        state.locale = AppLocale::bahasaMelayu;
        // The picture is stored first because the profile names it by the digest that storing
        // returns.
        const auto image = attachments->storeBlob(encoded(solid(Qt::red), "PNG"), "image/png");
        ASSERT_TRUE(image.isSuccess());
        const Timestamp now = clock.now().toUtc();
        state.homeDashboard.images = {{image.value().sha256, "Jadual", "image/png", std::nullopt, true, now, now}};
        state.listOrders = {{"forms", {"f2", "f1"}}};
        ASSERT_TRUE(profile.applyState(state).isSuccess());
    }
    static QImage solid(QColor colour) {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    ScriptedSaveDialog saveDialog;
    ScriptedShareSheet shareSheet;
    ImageAssetStore noteStore{dataPath("form_note_assets")};
    ImageAssetStore headerStore{dataPath("custom_header_assets")};
    // The service is named with its class to make plain that it is the record service of the base
    // fixture.
    ImportService importer{*SavedRecordServiceFixture::service, *attachments, &layer->attachmentLinks()};
    AppProfileService profile{AppProfileServiceParts{
        layer->appSettings(), layer->pageViewSettingsBox(), layer->listOrdersBox(), layer->itemOverridesBox(),
        layer->homeDashboard(), layer->accountProfilePhoto(), layer->schoolLogo(), *attachments,
        layer->attachmentBlobs(), layer->attachmentLinks(), *outbox, clock}};
    // Declared before the calculator, which takes it by name in its own initialiser; members are
    // constructed in the order they are declared.
    RepositoryStorageRecordReader storageRecords{layer->accountProfilePhoto(), layer->schoolLogo(), layer->attachmentBlobs()};
    StorageCalculator storage{directories, storageRecords};
    // Declared last so that it is destroyed first, while the members it points to still exist.
    std::unique_ptr<SectionArchiveService> packages;
};

}  // namespace sk::test
