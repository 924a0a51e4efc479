#pragma once

#include <QUrl>

#include <functional>

namespace sk {

// Opens an address in the desktop's external application (the browser); answers whether it
// could. The program's form is QDesktopServices::openUrl; tests answer it themselves.
using UrlLauncher = std::function<bool(const QUrl&)>;

}  // namespace sk
