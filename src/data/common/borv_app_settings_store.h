#pragma once

#include "borvstore/borv.h"
#include "data/repositories/app_settings_store.h"

#include <memory>
#include <string>

namespace sk {

// An AppSettingsStore over an open box of plain values: texts are stored as UTF-8 texts, flags
// as booleans, integers as 64-bit integers, so what was written reads back as it was. Keys that
// are not texts are left out of keys(). A failure of the box (a closed box, a refused write) is
// logged as "BorvAppSettingsStore.<operation>(<box>, <key>) error: <text>" and answered
// `storageError`. Main thread only.
class BorvAppSettingsStore final : public AppSettingsStore {
public:
    explicit BorvAppSettingsStore(std::shared_ptr<borv::Box<borv::Value>> box);

    // Opens the box of that name (a small preference box such as "list_orders") and keeps it open
    // for the life of the store; `storageError`, logged, when it cannot open.
    static Result<std::unique_ptr<BorvAppSettingsStore>, RepositoryError> open(borv::BorvImpl& store,
                                                                               const std::string& boxName);

    Result<SettingValue, RepositoryError> read(const QString& key) const override;
    Result<Unit, RepositoryError> write(const QString& key, const SettingValue& value) override;
    // The text's frame encoded and checked here, so that writePreparedText only appends it.
    std::unique_ptr<PreparedSettingText> prepareUtf8Text(const QString& key, std::string text) const override;
    Result<Unit, RepositoryError> writePreparedText(PreparedSettingText& prepared) override;
    // Notes the key's frame and the box's revision: the text is read from the box file on the
    // worker, and the key counts as unchanged while the box's recent changes leave it out.
    std::unique_ptr<StoredSettingText> takeStoredText(const QString& key) const override;
    Result<Unit, RepositoryError> writeAll(const std::vector<std::pair<QString, SettingValue>>& values) override;
    Result<Unit, RepositoryError> remove(const QString& key) override;
    Result<Unit, RepositoryError> removeAll(const QStringList& keys) override;
    Result<QStringList, RepositoryError> keys(const QString& prefix = {}) const override;
    SharedWatch<SettingValue> watch(const QString& key) const override;

private:
    std::shared_ptr<borv::Box<borv::Value>> box_;
};

}  // namespace sk
