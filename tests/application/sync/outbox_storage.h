#pragma once

// A user's sync outbox as the settings store holds it: every key that begins
// "delta_sync.queue." and the user id, which is what data management removes.

#include "data/repositories/app_settings_store.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace sk::test {

// Removes every key of the user's outbox, as a push that delivered everything would leave it empty.
inline void clearOutbox(AppSettingsStore& settings, const QString& userId) {
    const auto keys = settings.keys("delta_sync.queue." + userId);
    ASSERT_TRUE(keys.isSuccess());
    for (const QString& key : keys.value()) ASSERT_TRUE(settings.remove(key).isSuccess()) << key.toStdString();
}

// Each key of the user's outbox with its value ("key=text" or "key=integer"), in key order.
inline QStringList storedOutbox(const AppSettingsStore& settings, const QString& userId) {
    QStringList stored;
    const auto keys = settings.keys("delta_sync.queue." + userId);
    for (const QString& key : keys.value()) {
        const SettingValue value = settings.read(key).value();
        stored << key + "=" + value.text().value_or(QString::number(value.integer().value_or(0)));
    }
    return stored;
}

}  // namespace sk::test
