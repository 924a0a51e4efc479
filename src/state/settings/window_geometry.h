#pragma once

#include "data/repositories/app_settings_store.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace sk {

// The main window's size, position and maximised state on this computer, as Qt's window
// geometry bytes (QWidget::saveGeometry), kept in base64 under "window_geometry".
inline const QString kWindowGeometryKey = QStringLiteral("window_geometry");

// The stored geometry; none when nothing is stored, the store cannot be read, or the value is no
// base64 text.
std::optional<QByteArray> readStoredWindowGeometry(const AppSettingsStore& settings);
Result<Unit, RepositoryError> writeStoredWindowGeometry(AppSettingsStore& settings, const QByteArray& geometry);

}  // namespace sk
