/*
 * Builds the configuration in layers over one table of members, so both passes treat the same
 * fields under the same JSON names. The first layer lets build keys win over the bundled file; the
 * second lets a runtime file win over what came before, and checks its addresses. Two helpers find
 * that file's path and read the bundled text. Parsing is told not to throw, so broken JSON shows
 * up as a document that is not an object.
 */
#include "application/config/runtime_app_config.h"

#include "application/connections/loopback_host.h"
#include "core/logging/log.h"
#include "domain/common/json.h"

#include <QFile>
#include <QUrl>

namespace sk {
namespace {

// A member's text form: a string as it is, any other value as its JSON text; absent or null empty.
QString memberText(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    // Dumping a string would keep its JSON quotes, so strings are taken directly; the value true
    // gives "true".
    const std::string text = found->is_string() ? found->get<std::string>() : found->dump();
    return QString::fromStdString(text).trimmed();
}

QString buildKeyOr(const QString& buildKey, const QString& loaded) {
    const QString key = buildKey.trimmed();
    return key.isEmpty() ? loaded : key;
}

// The members of a configuration, by their JSON names.
struct ConfigMember {
    const char* name;
    // A pointer to member lets one loop read and write the matching field of several
    // configurations. A new setting needs a row in the table below to be read from a file.
    QString RuntimeAppConfig::*field;
    bool isAddress;
};
constexpr ConfigMember kConfigMembers[] = {
    {"professionalShopWorkerUrl", &RuntimeAppConfig::professionalShopWorkerUrl, true},
    {"onlineSyncWorkerUrl", &RuntimeAppConfig::onlineSyncWorkerUrl, true},
    {"hostedBackendUrl", &RuntimeAppConfig::hostedBackendUrl, true},
    {"hostedBackendPublishableKey", &RuntimeAppConfig::hostedBackendPublishableKey, false},
    {"accountWebsiteOrigin", &RuntimeAppConfig::accountWebsiteOrigin, true},
};

// The name localhost is tested here because isLoopbackHost() answers false for names. Any scheme
// but http gives false, whatever the host.
bool isPlainHttpElsewhere(const QString& address) {
    const QUrl url(address);
    if (url.scheme().toLower() != u"http") return false;
    const QString host = url.host().toLower();
    if (host == u"localhost") return false;
    return !isLoopbackHost(host);
}

}  // namespace

RuntimeAppConfig resolveRuntimeAppConfig(const std::optional<QByteArray>& fileText, const RuntimeAppConfig& buildKeys) {
    Json document;
    // Without a text the document stays JSON null, which is no object, so only the build keys
    // count.
    if (fileText) document = Json::parse(fileText->constBegin(), fileText->constEnd(), nullptr, false);
    RuntimeAppConfig resolved;
    for (const ConfigMember& member : kConfigMembers) {
        const QString loaded = document.is_object() ? memberText(document, member.name) : QString();
        resolved.*member.field = buildKeyOr(buildKeys.*member.field, loaded);
    }
    return resolved;
}

RuntimeAppConfig overlayRuntimeConfigFile(const RuntimeAppConfig& base, const QByteArray& fileText) {
    const Json document = Json::parse(fileText.constBegin(), fileText.constEnd(), nullptr, false);
    if (!document.is_object()) {
        log(QStringLiteral("Runtime configuration file ignored: not a JSON object"), QStringLiteral("RuntimeAppConfig"),
            LogLevel::warning);
        return base;
    }
    RuntimeAppConfig overlaid = base;
    for (const ConfigMember& member : kConfigMembers) {
        const QString value = memberText(document, member.name);
        // A blank or null member cannot clear a setting: the base value stays.
        if (value.isEmpty()) continue;
        if (member.isAddress && isPlainHttpElsewhere(value)) {
            log(QStringLiteral("Runtime configuration member ignored: http is taken only for this computer member=") +
                    QString::fromLatin1(member.name),
                QStringLiteral("RuntimeAppConfig"), LogLevel::warning);
            continue;
        }
        overlaid.*member.field = value;
    }
    return overlaid;
}

std::optional<QString> runtimeConfigFilePath(const QStringList& arguments, const QByteArray& environmentValue) {
    static const QString option = QStringLiteral("--runtime-config");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The first match wins. As the last argument the bare option has no value to take, so the
        // search ends at the environment value.
        if (arguments[i] == option && i + 1 < arguments.size()) return arguments[i + 1];
        if (arguments[i].startsWith(option + u'=')) return arguments[i].mid(option.size() + 1);
    }
    const QString named = QString::fromLocal8Bit(environmentValue).trimmed();
    if (named.isEmpty()) return std::nullopt;
    return named;
}

std::optional<QByteArray> readRuntimeAppConfigResource() {
    QFile file(kRuntimeAppConfigResource);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace sk
