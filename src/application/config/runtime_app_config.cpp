#include "application/config/runtime_app_config.h"

#include "domain/common/json.h"

#include <QFile>

namespace sk {
namespace {

// A member's text form: a string as it is, any other value as its JSON text; absent or null empty.
QString memberText(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    const std::string text = found->is_string() ? found->get<std::string>() : found->dump();
    return QString::fromStdString(text).trimmed();
}

QString buildKeyOr(const QString& buildKey, const QString& loaded) {
    const QString key = buildKey.trimmed();
    return key.isEmpty() ? loaded : key;
}

}  // namespace

RuntimeAppConfig resolveRuntimeAppConfig(const std::optional<QByteArray>& fileText, const RuntimeAppConfig& buildKeys) {
    RuntimeAppConfig loaded;
    if (fileText) {
        const Json document = Json::parse(fileText->constBegin(), fileText->constEnd(), nullptr, false);
        if (document.is_object()) {
            loaded.professionalShopWorkerUrl = memberText(document, "professionalShopWorkerUrl");
            loaded.onlineSyncWorkerUrl = memberText(document, "onlineSyncWorkerUrl");
        }
    }
    return {buildKeyOr(buildKeys.professionalShopWorkerUrl, loaded.professionalShopWorkerUrl),
            buildKeyOr(buildKeys.onlineSyncWorkerUrl, loaded.onlineSyncWorkerUrl)};
}

std::optional<QByteArray> readRuntimeAppConfigResource() {
    QFile file(kRuntimeAppConfigResource);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace sk
