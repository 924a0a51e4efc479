#pragma once

#include "borvstore/faulty_file_system.h"
#include "data/common/borv_app_settings_store.h"
#include "data/common/box_key.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_store_fixture.h"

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
        settings.reset();
        settingsBox.reset();
        store.reset();
        auto files = std::make_shared<borv::test::FaultyFileSystem>();
        files->failNextWriteTo = boxName_ + ".borv";
        store = std::make_unique<borv::BorvImpl>(files);
        store->init(folder.path().string(), qtEventDispatcher());
        openSettings();
    }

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
    void openSettings() {
        settingsBox = open<borv::Value>(boxName_);
        settings = std::make_unique<BorvAppSettingsStore>(settingsBox);
    }

    std::string boxName_;
};

}  // namespace sk::test
