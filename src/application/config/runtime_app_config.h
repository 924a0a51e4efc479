#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace sk {

// The base addresses of the two workers the program talks to: the template catalog ("shop") and
// online sync. Read once at start-up and never changed; the clients that build requests from them
// refuse an empty or malformed address themselves.
struct RuntimeAppConfig {
    QString professionalShopWorkerUrl;
    QString onlineSyncWorkerUrl;

    bool operator==(const RuntimeAppConfig&) const = default;
};

// Where the program keeps its configuration file among its resources.
inline const QString kRuntimeAppConfigResource =
    QStringLiteral(":/assets/templates/professional_shop_runtime_config.json");

// The configuration from the file's text (none: the file could not be read) and the build's keys.
// A build key that is not blank after trimming wins; otherwise the file's member, as its text form
// trimmed ("5" for the number 5; empty when absent or null). A file that is not valid JSON gives
// both empty; one that is JSON but not an object gives both empty too. Never fails.
RuntimeAppConfig resolveRuntimeAppConfig(const std::optional<QByteArray>& fileText, const RuntimeAppConfig& buildKeys);

// The file's text from the program's resources; none when it is missing or unreadable.
std::optional<QByteArray> readRuntimeAppConfigResource();

}  // namespace sk
