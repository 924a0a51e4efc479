#pragma once

#include "application/sync/delta_sync_pull_result.h"
#include "core/logging/log.h"
#include "data/repositories/app_settings_store.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"

#include <QString>

#include <initializer_list>

namespace sk {

inline const QString kDeltaSyncApplyLog = QStringLiteral("DeltaSyncApplyService");

inline void logDeltaSyncApply(const QString& message, LogLevel level = LogLevel::info) {
    log(message, kDeltaSyncApplyLog, level);
}

inline bool isPulledDelete(const DeltaSyncPullMutation& mutation) {
    return mutation.mutationKind == QLatin1String("delete");
}

// Takes a repository's answer to a read or a write when it succeeded or failed with one of the
// refusals that applying expects; any other failure (a storage error above all) throws, failing
// the pulled page so that its revision is not stored. Answers whether the call succeeded.
template <class T>
bool acceptPulledAnswer(const Result<T, RepositoryError>& result, const QString& operation,
                        std::initializer_list<RepositoryError::Kind> expectedRefusals = {}) {
    if (result.isSuccess()) return true;
    for (const RepositoryError::Kind refusal : expectedRefusals) {
        if (result.error().kind == refusal) return false;
    }
    throw StateError(
        operation + QStringLiteral(" failed: ") + toText(result.error()) +
        (result.error().detail.isEmpty() ? QString() : QStringLiteral(" (") + result.error().detail + ')'));
}

// Writes or removes a key of a settings box; a failure throws.
void writePulledSetting(AppSettingsStore& box, const QString& key, const SettingValue& value);
void removePulledSetting(AppSettingsStore& box, const QString& key);

}  // namespace sk
