#pragma once

#include "borvstore/borv.h"
#include "data/borv_registrar.h"
#include "data/common/qt_event_dispatcher.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace sk::test {

// A store root over a fresh temporary folder with every record type registered and change
// events delivered through the Qt event loop. reopen() stands for a restart of the program.
class DataStoreFixture : public ::testing::Test {
protected:
    DataStoreFixture() { reopen(); }
    ~DataStoreFixture() override { keepBoxFilesWhenAsked(); }

    void reopen(std::shared_ptr<borv::FileSystem> files = borv::posixFileSystem()) {
        store.reset();
        store = std::make_unique<borv::BorvImpl>(std::move(files));
        BorvRegistrar::registerAdapters(*store);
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

private:
    // With SK_KEEP_TEST_STORES naming a folder, the box files a test leaves are copied into
    // "<folder>/<suite>.<test>/", so that the files two builds write can be compared byte for byte.
    void keepBoxFilesWhenAsked() const {
        const char* keepIn = std::getenv("SK_KEEP_TEST_STORES");
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!keepIn || !test) return;
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        const std::filesystem::path target = std::filesystem::path(keepIn) / name;
        std::filesystem::create_directories(target);
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().extension() == ".borv")
                std::filesystem::copy_file(entry.path(), target / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }
};

}  // namespace sk::test
