#include "data/data_layer.h"

#include "core/logging/log.h"
#include "data/borv_registrar.h"
#include "data/common/borv_app_settings_store.h"
#include "data/common/repository_guard.h"
#include "data/common/store_failure.h"
#include "data/migrations/retired_school_branding.h"

#include <utility>

namespace sk {
namespace {

const QString kLogName = QStringLiteral("DataLayer");

void logStep(const QString& message, LogLevel level = LogLevel::info) { log(message, kLogName, level); }

// Runs one start-up step; whatever it raises becomes a DataLayerError naming the step.
template <class Step>
auto step(const QString& what, Step&& run) {
    try {
        return run();
    } catch (const DataLayerError&) {
        throw;
    } catch (...) {
        throw DataLayerError("Could not " + (what + ": " + currentExceptionText()).toStdString());
    }
}

template <class Value>
Value required(const QString& what, Result<Value, AppDirectoryError> result) {
    if (result.isFailure())
        throw DataLayerError("Could not " + (what + ": " + result.error().message).toStdString());
    return std::move(result).value();
}

template <class Open>
auto openRepository(const QString& name, Open&& open) {
    logStep("Opening " + name + " repository...");
    auto repository = step("open the " + name + " repository", std::forward<Open>(open));
    logStep(name + " repository opened");
    return repository;
}

}  // namespace

std::unique_ptr<DataLayer> DataLayer::initialize(borv::BorvImpl& store, const AppDirectories& directories,
                                                 const Clock& clock, borv::EventDispatcher dispatcher) {
    logStep(QStringLiteral("DataLayer.initialize() starting..."));
    required(QStringLiteral("move the store files of an earlier version"),
             directories.migrateLegacyBorvData());

    const QString dataDirectory =
        required(QStringLiteral("find the data folder"), directories.getAppDataDirectory());
    step(QStringLiteral("open the store"), [&] {
        store.init(dataDirectory.toStdString(), std::move(dispatcher));
        return 0;
    });
    logStep("Borv initialized at " + dataDirectory);
    step(QStringLiteral("register the record types"), [&] {
        BorvRegistrar::registerAdapters(store);
        return 0;
    });
    logStep(QStringLiteral("Borv adapters registered"));

    std::unique_ptr<DataLayer> layer(new DataLayer());
    layer->classGroupRepository =
        openRepository("ClassGroup", [&] { return BorvClassGroupRepository::open(store, clock); });
    layer->groupRepository = openRepository("Group", [&] { return BorvGroupRepository::open(store, clock); });
    layer->studentRepository =
        openRepository("Student", [&] { return BorvStudentRepository::open(store, clock); });
    layer->formTemplateRepository =
        openRepository("FormTemplate", [&] { return BorvFormTemplateRepository::open(store, clock); });
    layer->formDraftRepository =
        openRepository("FormDraft", [&] { return BorvFormDraftRepository::open(store); });
    layer->recordEntryRepository =
        openRepository("RecordEntry", [&] { return BorvRecordEntryRepository::open(store, clock); });
    layer->savedRecordRepository =
        openRepository("SavedRecord", [&] { return BorvSavedRecordRepository::open(store, clock); });
    layer->attachmentBlobRepository =
        openRepository("AttachmentBlob", [&] { return BorvAttachmentBlobRepository::open(store); });
    layer->attachmentLinkRepository =
        openRepository("AttachmentLink", [&] { return BorvAttachmentLinkRepository::open(store, clock); });
    layer->schoolLogoRepository =
        openRepository("SchoolLogo", [&] { return BorvSchoolLogoRepository::open(store); });
    layer->accountProfilePhotoRepository =
        openRepository("AccountProfilePhoto", [&] { return BorvAccountProfilePhotoRepository::open(store); });

    migrateRetiredSchoolBranding(store, *layer->schoolLogoRepository);

    layer->transitTableRepository =
        openRepository("TransitTable", [&] { return BorvTransitTableRepository::open(store, clock); });
    layer->transitSheetRepository =
        openRepository("TransitSheet", [&] { return BorvTransitSheetRepository::open(store); });
    const int revived = step(QStringLiteral("revive the transit tables"), [&] {
        return layer->transitTableRepository->reviveSoftDeletedTablesWithExistingSheets(
            *layer->transitSheetRepository);
    });
    if (revived > 0)
        logStep("Revived " + QString::number(revived) + " soft-deleted transit tables that still had sheets");

    logStep(QStringLiteral("Opening app settings box..."));
    layer->appSettingsBox = step(QStringLiteral("open the app settings"),
                                 [&] { return requireOk(store.openBox<borv::Value>("app_settings")); });
    layer->appSettings_ = std::make_unique<BorvAppSettingsStore>(layer->appSettingsBox);
    logStep(QStringLiteral("App settings box opened"));
    logStep(QStringLiteral("DataLayer.initialize() completed successfully"));

    const bool noLegacyFiles =
        required(QStringLiteral("check the old store folder"), directories.verifyNoLegacyBorvFiles());
    if (!noLegacyFiles)
        logStep(QStringLiteral("Legacy Borv files still detected in documents directory"), LogLevel::warning);
    return layer;
}

}  // namespace sk
