#pragma once

#include "borvstore/borv.h"
#include "core/time/clock.h"
#include "core/utils/app_directories.h"
#include "data/repositories/app_settings_store.h"
#include "data/repositories/borv_account_profile_photo_repository.h"
#include "data/repositories/borv_attachment_blob_repository.h"
#include "data/repositories/borv_attachment_link_repository.h"
#include "data/repositories/borv_class_group_repository.h"
#include "data/repositories/borv_form_draft_repository.h"
#include "data/repositories/borv_form_template_repository.h"
#include "data/repositories/borv_group_repository.h"
#include "data/repositories/borv_record_entry_repository.h"
#include "data/repositories/borv_saved_record_repository.h"
#include "data/repositories/borv_school_logo_repository.h"
#include "data/repositories/borv_student_repository.h"
#include "data/repositories/borv_transit_sheet_repository.h"
#include "data/repositories/borv_transit_table_repository.h"

#include <memory>
#include <stdexcept>

namespace sk {

// Start-up could not open the local storage; the message says which step failed and why.
class DataLayerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The opened local storage: every repository and the shared "app_settings" box, opened once at
// start-up and kept for the whole run. The store root must outlive it.
class DataLayer {
public:
    // Moves store files left by earlier builds, opens the store in the application data
    // directory, registers the record types and opens every box in a fixed order, running the
    // data migrations on the way. Throws DataLayerError when a step fails; the migrations of the
    // retired branding and of the template options log their own failures and never stop it.
    static std::unique_ptr<DataLayer> initialize(borv::BorvImpl& store, const AppDirectories& directories,
                                                 const Clock& clock, borv::EventDispatcher dispatcher);

    std::unique_ptr<BorvAccountProfilePhotoRepository> accountProfilePhotoRepository;
    std::unique_ptr<BorvSchoolLogoRepository> schoolLogoRepository;
    std::unique_ptr<BorvClassGroupRepository> classGroupRepository;
    std::unique_ptr<BorvGroupRepository> groupRepository;
    std::unique_ptr<BorvStudentRepository> studentRepository;
    std::unique_ptr<BorvFormTemplateRepository> formTemplateRepository;
    std::unique_ptr<BorvFormDraftRepository> formDraftRepository;
    std::unique_ptr<BorvRecordEntryRepository> recordEntryRepository;
    std::unique_ptr<BorvSavedRecordRepository> savedRecordRepository;
    std::unique_ptr<BorvTransitTableRepository> transitTableRepository;
    std::unique_ptr<BorvTransitSheetRepository> transitSheetRepository;
    std::unique_ptr<BorvAttachmentBlobRepository> attachmentBlobRepository;
    std::unique_ptr<BorvAttachmentLinkRepository> attachmentLinkRepository;
    std::shared_ptr<borv::Box<borv::Value>> appSettingsBox;

    // The keys of "app_settings" as setting values, over the same box.
    AppSettingsStore& appSettings() { return *appSettings_; }

private:
    DataLayer() = default;

    std::unique_ptr<AppSettingsStore> appSettings_;
};

}  // namespace sk
