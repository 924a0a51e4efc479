#pragma once

#include "borvstore/borv.h"
#include "data/borv_registrar.h"
#include "data/common/qt_event_dispatcher.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sk::test {

// A store root over a fresh temporary folder with every record type registered and change
// events delivered through the Qt event loop. reopen() stands for a restart of the program.
class DataStoreFixture : public ::testing::Test {
protected:
    DataStoreFixture() { reopen(); }

    void reopen() {
        store.reset();
        store = std::make_unique<borv::BorvImpl>();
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
};

}  // namespace sk::test
