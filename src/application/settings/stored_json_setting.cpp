/*
 * Shared reading and writing of settings kept as JSON text in a key-value store. readStoredJson
 * keeps "nothing stored" apart from a real problem; loadStoredSetting relies on that to log only
 * problems, while readStoredObject folds both into none. Writes all pass through writeStoredJson,
 * and saveStoredSetting adds the logging.
 */
#include "application/settings/stored_json_setting.h"

namespace sk {

Result<std::optional<Json>, StoredSettingProblem> readStoredJson(const AppSettingsStore& store,
                                                                 const QString& key) {
    const auto stored = store.read(key);
    if (stored.isFailure()) return Failure(StoredSettingProblem{toText(stored.error())});
    // Nothing stored is a success without a value, so a first start with no settings logs no
    // error.
    if (stored.value().isEmpty()) return Success(std::optional<Json>());
    const auto text = stored.value().text();
    if (!text) return Failure(StoredSettingProblem{QStringLiteral("the stored value is not a text")});
    auto json = parseJson(*text);
    if (!json) return Failure(StoredSettingProblem{QStringLiteral("the stored text is not JSON")});
    return Success(std::move(json));
}

std::optional<Json> readStoredObject(const AppSettingsStore& store, const QString& key) {
    auto stored = readStoredJson(store, key);
    // The checks run in this order because the value may be looked at only after success, and its
    // kind only when there is a value.
    if (stored.isFailure() || !stored.value() || !stored.value()->is_object()) return std::nullopt;
    return std::move(stored.value());
}

Result<Unit, RepositoryError> writeStoredJson(AppSettingsStore& store, const QString& key, const Json& value) {
    return store.write(key, SettingValue::ofText(dumpJson(value)));
}

std::optional<QStringList> textArrayOf(const Json& json) {
    if (!json.is_array()) return std::nullopt;
    QStringList texts;
    for (const Json& item : json) {
        const auto text = jsonString(item);
        // One item that is no text rejects the whole array: ["a", 1] gives none, not ["a"]. An
        // empty array gives an empty list.
        if (!text) return std::nullopt;
        texts << *text;
    }
    return texts;
}

bool saveStoredSetting(AppSettingsStore& store, const QString& key, const Json& value, const QString& failureMessage,
                       const QString& component) {
    const auto written = writeStoredJson(store, key, value);
    if (written.isSuccess()) return true;
    log(failureMessage + ": " + toText(written.error()), component, LogLevel::severe);
    return false;
}

Result<Unit, RepositoryError> removeEveryKey(AppSettingsStore& store) {
    const auto keys = store.keys();
    if (keys.isFailure()) return Failure(keys.error());
    for (const QString& key : keys.value()) {
        const auto removed = store.remove(key);
        // Keys removed before the failure stay removed, so a failed call can leave the store
        // partly emptied.
        if (removed.isFailure()) return removed;
    }
    return Success(Unit{});
}

}  // namespace sk
