/*
 * Sets up archive import tests so that a controller runs against real services while every outside
 * answer is scripted. The package helpers write archives into the temporary home and return their
 * paths, which fileAt turns into picker answers. controllerFor then joins collaborators(), whose
 * callbacks record side effects in the lists and counters, with questions(), which uses up the
 * queued answers. Services come from one container, so packages are built over the same store an
 * import works on, and what a full backup should hold must be stored before it is built.
 */
#pragma once

#include "application/archive/section_archive_service.h"
#include "application/await_task.h"
#include "application/export/scripted_export_platform.h"
#include "application/export/vasorec_exporter.h"
#include "domain/entities/custom_footer_settings.h"
#include "domain/entities/custom_header_settings.h"
#include "features/archive/archive_import_controller.h"
#include "state/maintenance/data_change_refresh.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/backup_providers.h"
#include "state/providers/export_providers.h"
#include "state/providers/package_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "support/manual_timer_source.h"
#include "ui/widgets/platform/scripted_file_picker.h"

#include <QFile>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace sk::test {

// The archive import over the provider graph of a real store in a temporary home folder: packages
// written by the program's own builders into files there, the picker, the safety backup question
// and the save dialog answered ahead, and the routes gone to and refreshes recorded.
class ArchiveImportFixture : public ProviderGraphFixture {
public:
    ArchiveImportFixture() {
        // The fixed time is set before the container exists, so nothing built from the container
        // can read an earlier one. The members passed as overrides below are already constructed
        // when this body runs.
        clock.set(Timestamp::parseIso8601(u"2026-03-05T08:30:12.000Z").value());
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids), timerSourceProvider.overrideWith(timers),
            appDirectoriesProvider.overrideWith(directories),
            exportSaveDialogProvider.overrideWith(saveDialog),
            exportShareSheetProvider.overrideWith(shareSheet)});
    }
    // The container is a base class member and would otherwise outlive timers, saveDialog and
    // shareSheet, which are destroyed first although its overrides were given them.
    ~ArchiveImportFixture() override { container.reset(); }

    SectionArchiveService& packages() { return container->read(sectionArchiveServiceProvider); }
    AppNotificationHostController& host() { return container->read(appNotificationHostControllerProvider); }

    // The callbacks capture this fixture, so a controller or screen holding them must be gone
    // before the fixture is.
    ArchiveImportCollaborators collaborators() {
        return {packages(), AppNotificationService(host()),
                [this](ArchivePackageKind kind) {
                    // The kind is recorded before the real refresh runs, so the list shows the
                    // request whatever the refresh goes on to do.
                    refreshed.push_back(kind);
                    refreshAfterDataChange(*container, kind);
                },
                [this] { ++backupsSaved; }, [this](const QString& location) { went << location; }};
    }
    ArchiveImportQuestions questions() {
        return {[this](const FilePickRequest& request) { return picker.pickFiles(nullptr, request); },
                [this] {
                    ++safetyAsked;
                    // With no decision queued the answer is cancel, yet the question is still
                    // counted: one queued decision and two questions give that decision, then
                    // cancel, with safetyAsked at 2.
                    if (decisions.empty()) return PreRestoreDecision::cancel;
                    const PreRestoreDecision next = decisions.front();
                    decisions.pop_front();
                    return next;
                },
                [this] { ++linkIdDialogs; }};
    }
    std::unique_ptr<ArchiveImportController> controllerFor(ArchivePackageKind kind,
                                                           const QString& returnRoute) {
        return std::make_unique<ArchiveImportController>(kind, returnRoute, collaborators(), questions());
    }

    // Every notification shown or waiting, oldest first (kind and message); each is dismissed.
    std::vector<std::pair<AppNotificationType, QString>> notifications() {
        std::vector<std::pair<AppNotificationType, QString>> shown;
        // Each turn dismisses at most one notification, so the limit of 100 bounds both the result
        // and the wait for a queue that never empties.
        for (int turn = 0; turn < 100; ++turn) {
            QCoreApplication::processEvents();
            const auto& active = host().state().active;
            if (!active) {
                // Nothing active is not the end while others are queued; another turn of the event
                // loop lets the host bring the next one forward.
                if (host().state().queuedCount == 0) break;
                continue;
            }
            shown.emplace_back(active->request.type, active->request.message);
            host().dismiss(active->id);
        }
        return shown;
    }

    // Runs the step to its end.
    static void finish(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

    // Writing to a name already used replaces that file's contents. The file is closed on return,
    // so the path can be read at once.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = QString::fromStdString((home.path() / name.toStdString()).string());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A picked file the picker hands over by its path, as the desktop's picker does.
    static PickedFile fileAt(const QString& path) { return {QFileInfo(path).fileName(), path, std::nullopt}; }

    static Group groupNamed(const QString& id, const QString& name) {
        Group group;
        group.id = id;
        group.name = name;
        // Item ids derive from the group id, as "g1" gives "g1-1" and "g1-2", so groups with
        // different ids do not share item ids.
        group.items = {{id + "-1", "Red"}, {id + "-2", "Blue"}};
        return group;
    }
    static ClassGroup classNamed(const QString& id, const QString& name) {
        ClassGroup group;
        group.id = id;
        group.name = name;
        return group;
    }
    static SavedRecord recordNumbered(int index) {
        SavedRecord record;
        // The index is padded with zeros to twelve digits: 7 ends the id in 000000000007.
        // Different indexes thus give different ids of equal length, while the saved time below is
        // the same for all.
        record.id = QStringLiteral("bbbbbbbb-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0'));
        record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000);
        record.templateSnapshot.title = QStringLiteral("Spelling Test");
        record.students = {StudentSnapshot{.id = "s1", .displayName = "Aina"}};
        // The key must equal the student's id above for the score to belong to that student.
        record.valuesByStudentId = Json{{"s1", {{"score", index}}}};
        return record;
    }
    static FormTemplate formNamed(const QString& id, const QString& title) {
        FormTemplate form;
        form.id = id;
        form.title = title;
        form.customHeaderSettings = sanitizeCustomHeaderSettings({});
        form.customFooterSettings = sanitizeCustomFooterSettings({});
        form.fields = {
            FormField{.id = "f-" + id, .type = FormFieldType::textInput, .label = QStringLiteral("Name")}};
        return form;
    }

    void storeGroup(const QString& id, const QString& name) {
        EXPECT_TRUE(layer->groups().create(groupNamed(id, name)).isSuccess());
    }
    // The groups go straight to the builder and are not put in the store, so a later import does
    // not meet them there because of this call.
    QString groupsPackage(const QString& name, const std::vector<Group>& groups) {
        return write(name, packages().buildGroupsArchive(groups).value().bytes);
    }
    QString classesPackage(const QString& name, const std::vector<ClassGroup>& classes) {
        // The classes are in the store only while the archive is built. The clearing afterwards
        // removes every class, including those a test stored earlier, so classes that should
        // already exist at import must be stored after this call.
        for (const ClassGroup& group : classes) EXPECT_TRUE(layer->classGroups().create(group).isSuccess());
        QByteArray bytes = packages().buildClassesArchive(classes).value().bytes;
        EXPECT_TRUE(layer->classGroups().clearAll().isSuccess());
        return write(name, bytes);
    }
    QString formsPackage(const QString& name, const QList<FormTemplate>& forms) {
        auto built = packages().buildFormsArchive(forms);
        // A failed build is reported with its message and leaves an empty file, instead of reading
        // a value the result does not hold.
        EXPECT_TRUE(built.isSuccess()) << (built.isFailure() ? built.error().message().toStdString() : "");
        return write(name, built.isSuccess() ? built.value().bytes : QByteArray());
    }
    QString recordsPackage(const QString& name, const QList<SavedRecord>& records) {
        return write(name, VasoRecExporter(container->read(attachmentServiceProvider), clock)
                               .exportRecords(records)
                               .value()
                               .bytes);
    }
    QString profilePackage(const QString& name) {
        return write(name, packages().buildProfileArchive().value().bytes);
    }
    // A full backup of what the store holds now, moved to `name`.
    QString masterPackage(const QString& name) {
        auto built = awaitBuilt();
        const QString path = QString::fromStdString((home.path() / name.toStdString()).string());
        // QFile::rename does not overwrite, so each name can serve only one backup in a test.
        // After a failed build the result is a default one and this expectation fails as well.
        EXPECT_TRUE(QFile::rename(built.filePath, path));
        return path;
    }
    ArchiveExportResult awaitBuilt() {
        auto built = awaitTask(packages().buildMasterArchive());
        EXPECT_TRUE(built.isSuccess());
        return built.isSuccess() ? built.value() : ArchiveExportResult{};
    }

    // Built from the base class's clock, which exists by now although its time is set only in the
    // constructor's body.
    ManualTimerSource timers{clock};
    ScriptedSaveDialog saveDialog;
    ScriptedShareSheet shareSheet;
    ScriptedFilePicker picker;
    // Taken from the front, one for each safety backup question put through questions().
    std::deque<PreRestoreDecision> decisions;
    int safetyAsked = 0;
    int linkIdDialogs = 0;
    int backupsSaved = 0;
    QStringList went;
    // One entry for each refresh asked for, in order; empty means that no import got as far as
    // announcing changed data.
    std::vector<ArchivePackageKind> refreshed;
};

}  // namespace sk::test
