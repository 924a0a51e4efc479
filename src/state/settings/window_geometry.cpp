/*
 * Keeps the window geometry bytes as base64 text, since the setting is stored as text, and turns
 * every unusable value into none on reading.
 */
#include "state/settings/window_geometry.h"

namespace sk {

std::optional<QByteArray> readStoredWindowGeometry(const AppSettingsStore& settings) {
    const auto stored = settings.read(kWindowGeometryKey);
    if (stored.isFailure()) return std::nullopt;
    const std::optional<QString> text = stored.value().text();
    if (!text) return std::nullopt;
    // Decoding stops at the first bad character instead of skipping it, so damaged text gives none
    // rather than altered bytes.
    const auto decoded = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
    return decoded.decoded;
}

Result<Unit, RepositoryError> writeStoredWindowGeometry(AppSettingsStore& settings, const QByteArray& geometry) {
    return settings.write(kWindowGeometryKey, SettingValue::ofText(QString::fromLatin1(geometry.toBase64())));
}

}  // namespace sk
