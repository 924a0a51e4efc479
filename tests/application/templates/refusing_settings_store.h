#pragma once

#include "data/repositories/app_settings_store.h"

#include <QString>

namespace sk::test {

// The settings store of the data layer, except that writes of one key can be refused with a
// storage error, as when the disk is full just as that document is written.
class RefusingSettingsStore final : public AppSettingsStore {
public:
    explicit RefusingSettingsStore(AppSettingsStore& real) : real_(real) {}

    // Every write of the key fails from now on; an empty key refuses nothing.
    QString refusedKey;
    // Every write of a key that begins so fails from now on ("delta_sync.queue.": the outbox);
    // empty refuses nothing.
    QString refusedPrefix;

    Result<SettingValue, RepositoryError> read(const QString& key) const override { return real_.read(key); }
    Result<Unit, RepositoryError> write(const QString& key, const SettingValue& value) override {
        if ((!refusedKey.isEmpty() && key == refusedKey) || (!refusedPrefix.isEmpty() && key.startsWith(refusedPrefix)))
            return Failure(RepositoryError(RepositoryError::storageError, "refused by the test"));
        return real_.write(key, value);
    }
    Result<Unit, RepositoryError> remove(const QString& key) override { return real_.remove(key); }
    Result<QStringList, RepositoryError> keys(const QString& prefix) const override { return real_.keys(prefix); }
    SharedWatch<SettingValue> watch(const QString& key) const override { return real_.watch(key); }

private:
    AppSettingsStore& real_;
};

}  // namespace sk::test
