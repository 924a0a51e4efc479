#pragma once

#include "borvstore/faulty_file_system.h"
#include "data/common/borv_app_settings_store.h"
#include "data/common/box_key.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_store_fixture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace sk::test {

// A store root with one settings box open ("app_settings" unless a test names another) and the
// settings store over it.
class SettingsStoreFixture : public DataStoreFixture {
protected:
    explicit SettingsStoreFixture(std::string boxName = "app_settings") : boxName_(std::move(boxName)) {
        openSettings();
    }

    // A restart over a file system that fails the next write to the settings box's file.
    void restartWithAFailingSettingsWrite() {
        restartOver()->failNextWriteTo = boxName_ + ".borv";
        openSettings();
    }

    // A restart after which every read of the settings box's file fails, as on a disk gone bad:
    // the box opens, and each value it has not read yet cannot be read.
    void restartWithFailingSettingsReads() {
        const auto files = restartOver();
        openSettings();
        files->failReadsOf = boxName_ + ".borv";
    }

    // A restart over a file system whose faults the caller arms.
    std::shared_ptr<borv::test::FaultyFileSystem> restartWithFaults() {
        auto files = restartOver();
        openSettings();
        return files;
    }

    // A plain restart of the store and the settings box.
    void restartSettings() {
        restartOver();
        openSettings();
    }

    std::filesystem::path settingsFile() const { return folder / (boxName_ + ".borv"); }

    // The text stored under the key, past the settings store; none for anything else.
    std::optional<QString> storedText(const QString& key) const {
        const auto value = settingsBox->get(boxKey(key));
        const auto* text = value ? value->getIf<std::string>() : nullptr;
        if (!text) return std::nullopt;
        return QString::fromStdString(*text);
    }

    void storeText(const QString& key, const QString& text) {
        ASSERT_TRUE(settingsBox->put(boxKey(key), borv::Value(text.toStdString())).isOk());
    }

    std::shared_ptr<borv::Box<borv::Value>> settingsBox;
    std::unique_ptr<BorvAppSettingsStore> settings;

private:
    // A new store root over a fault-injecting file system with nothing armed yet; the caller opens
    // the settings box.
    std::shared_ptr<borv::test::FaultyFileSystem> restartOver() {
        settings.reset();
        settingsBox.reset();
        store.reset();
        auto files = std::make_shared<borv::test::FaultyFileSystem>();
        store = std::make_unique<borv::BorvImpl>(files);
        BorvRegistrar::registerAdapters(*store);
        store->init(folder.path().string(), qtEventDispatcher());
        return files;
    }

    void openSettings() {
        settingsBox = open<borv::Value>(boxName_);
        settings = std::make_unique<BorvAppSettingsStore>(settingsBox);
    }

    std::string boxName_;
};

}  // namespace sk::test
