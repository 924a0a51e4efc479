#pragma once

#include "core/logging/log.h"
#include "data/repositories/app_settings_store.h"
#include "domain/common/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// Why a stored setting could not be read, in words for the log line that reports it.
struct StoredSettingProblem {
    QString reason;
};

// The JSON value kept as text under the key; none when nothing is stored there. A store that
// cannot be read, a value that is no text, or a text that is not JSON is a problem.
Result<std::optional<Json>, StoredSettingProblem> readStoredJson(const AppSettingsStore& store, const QString& key);

// The JSON object kept as text under the key; none for nothing stored and for anything that does
// not read as an object, for the settings whose readers fall back to defaults without a word.
std::optional<Json> readStoredObject(const AppSettingsStore& store, const QString& key);

// What the small preference storages read under a key: `read(const Json&) -> std::optional<T>`
// of the stored JSON (none when it is not of the expected shape), or `fallback` when nothing is
// stored. Any problem gives the fallback and is logged, at level 1000 under the component, as
// the failure message, ": " and why.
template <class T, class Read>
T loadStoredSetting(const AppSettingsStore& store, const QString& key, T fallback, Read&& read,
                    const QString& failureMessage, const QString& component) {
    const auto stored = readStoredJson(store, key);
    QString problem;
    if (stored.isFailure()) {
        problem = stored.error().reason;
    } else if (!stored.value()) {
        return fallback;
    } else if (std::optional<T> value = read(*stored.value())) {
        return std::move(*value);
    } else {
        problem = QStringLiteral("the stored JSON is not of the expected kind");
    }
    log(failureMessage + ": " + problem, component, LogLevel::severe);
    return fallback;
}

// Keeps the compact JSON text of the value under the key.
Result<Unit, RepositoryError> writeStoredJson(AppSettingsStore& store, const QString& key, const Json& value);

// A JSON array of texts, in order; none for anything else.
std::optional<QStringList> textArrayOf(const Json& json);

// Keeps the JSON under the key for the small preference storages; a failure is logged like a
// failed load and answered false.
bool saveStoredSetting(AppSettingsStore& store, const QString& key, const Json& value, const QString& failureMessage,
                       const QString& component);

// Removes every key of the store; stops at the first failure.
Result<Unit, RepositoryError> removeEveryKey(AppSettingsStore& store);

}  // namespace sk
