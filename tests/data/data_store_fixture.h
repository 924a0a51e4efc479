#pragma once

#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/models/account_profile_photo_model.h"
#include "data/models/form_draft_model.h"
#include "data/models/form_field_model.h"
#include "data/models/form_template_model.h"
#include "data/models/record_entry_model.h"
#include "data/models/saved_record_model.h"
#include "data/models/school_logo_model.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sk::test {

// A store root over a fresh temporary folder with the form template records registered and change
// events delivered through the Qt event loop. reopen() stands for a restart of the program.
class DataStoreFixture : public ::testing::Test {
protected:
    DataStoreFixture() { reopen(); }

    void reopen() {
        store.reset();
        store = std::make_unique<borv::BorvImpl>();
        store->registerAdapter<FormTemplateModel>(std::make_shared<FormTemplateModelAdapter>());
        store->registerAdapter<FormFieldModel>(std::make_shared<FormFieldModelAdapter>());
        store->registerAdapter<FormDraftModel>(std::make_shared<FormDraftModelAdapter>());
        store->registerAdapter<RecordEntryModel>(std::make_shared<RecordEntryModelAdapter>());
        store->registerAdapter<SchoolLogoModel>(std::make_shared<SchoolLogoModelAdapter>());
        store->registerAdapter<RetiredSchoolBrandingModel>(
            std::make_shared<RetiredSchoolBrandingModelAdapter>());
        store->registerAdapter<AccountProfilePhotoModel>(std::make_shared<AccountProfilePhotoModelAdapter>());
        store->registerAdapter<SavedRecordModel>(std::make_shared<SavedRecordModelAdapter>());
        store->registerAdapter<TemplateSnapshotModel>(std::make_shared<TemplateSnapshotModelAdapter>());
        store->registerAdapter<FieldSnapshotModel>(std::make_shared<FieldSnapshotModelAdapter>());
        store->registerAdapter<ClassSnapshotModel>(std::make_shared<ClassSnapshotModelAdapter>());
        store->registerAdapter<StudentSnapshotModel>(std::make_shared<StudentSnapshotModelAdapter>());
        store->init(folder.path().string(), qtEventDispatcher());
    }

    template <class T>
    std::shared_ptr<borv::Box<T>> open(const std::string& name) {
        auto box = store->openBox<T>(name);
        EXPECT_TRUE(box.isOk()) << box.status().toString();
        return box.isOk() ? *box : nullptr;
    }

    TempDir folder;
    std::unique_ptr<borv::BorvImpl> store;
};

}  // namespace sk::test
