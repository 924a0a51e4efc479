#pragma once

#include <QString>

namespace sk {

// The address the hosted sign-in sends the browser back to, and its scheme.
inline const QString kAuthRedirectScheme = QStringLiteral("com.halvorix.quennet.sheetkeeper");
inline const QString kAuthRedirectUrl = QStringLiteral("com.halvorix.quennet.sheetkeeper://login-callback");

// Makes the desktop hand sign-in redirects to this program: writes, into the user's applications
// folder (`applicationsFolder`, created when missing), the desktop entry
// "sheetkeeper-auth-redirect.desktop" that names `executablePath` as the handler of the scheme.
// Written at every start, replacing what was there. Throws std::runtime_error naming the file
// when it cannot be written.
void ensurePlatformAuthRedirectRegistration(const QString& executablePath, const QString& applicationsFolder);

}  // namespace sk
