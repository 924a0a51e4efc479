#pragma once

#include "application/account/url_launcher.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace sk {

// Shows the file selected in the desktop's file manager (org.freedesktop.FileManager1
// "ShowItems" over the session bus); where no file manager answers that, opens the file's folder
// through `openFolder`. Never runs or opens the file itself. Answers whether either worked.
QCoro::Task<bool> revealInFileManager(QString path, UrlLauncher openFolder);

}  // namespace sk
