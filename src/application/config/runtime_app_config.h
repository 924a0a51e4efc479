#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The addresses the program talks to: the template catalog ("shop") and online sync workers, the
// hosted backend with its publishable key, and the account website's origin. Read once at
// start-up and never changed; the clients that build requests from them refuse an empty or
// malformed address themselves.
struct RuntimeAppConfig {
    QString professionalShopWorkerUrl;
    QString onlineSyncWorkerUrl;
    QString hostedBackendUrl;
    QString hostedBackendPublishableKey;
    QString accountWebsiteOrigin;

    bool operator==(const RuntimeAppConfig&) const = default;
};

// Where the program keeps its configuration file among its resources.
inline const QString kRuntimeAppConfigResource =
    QStringLiteral(":/assets/templates/professional_shop_runtime_config.json");
// The environment variable that names a runtime configuration file.
inline const char* const kRuntimeConfigEnvironment = "SK_RUNTIME_CONFIG";

// The configuration from the bundled file's text (none: the file could not be read) and the
// build's keys. A build key that is not blank after trimming wins; otherwise the file's member, as
// its text form trimmed ("5" for the number 5; empty when absent or null). A file that is not
// valid JSON, or JSON but not an object, gives nothing. Never fails.
RuntimeAppConfig resolveRuntimeAppConfig(const std::optional<QByteArray>& fileText, const RuntimeAppConfig& buildKeys);

// The configuration with a runtime configuration file's members laid over it: each member the
// file gives, not blank, replaces the one before, except an address with the scheme "http" whose
// host is not this computer (127.0.0.1, ::1, localhost), which is left out and logged. A file
// that is not a JSON object changes nothing (and is logged). Never fails.
RuntimeAppConfig overlayRuntimeConfigFile(const RuntimeAppConfig& base, const QByteArray& fileText);

// The runtime configuration file named by "--runtime-config <file>" or "--runtime-config=<file>"
// among the arguments, else by the environment variable's value; none when neither names one.
std::optional<QString> runtimeConfigFilePath(const QStringList& arguments, const QByteArray& environmentValue);

// The file's text from the program's resources; none when it is missing or unreadable.
std::optional<QByteArray> readRuntimeAppConfigResource();

}  // namespace sk
