#pragma once

#include <QString>
#include <QStringList>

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

// Makes that desktop entry the scheme's default handler, as `xdg-mime default` does: the line
// "x-scheme-handler/<scheme>=sheetkeeper-auth-redirect.desktop" in the "[Default Applications]"
// section of the user's own mimeapps.list (`mimeAppsList`, created with its folder when missing),
// every other line kept. Throws std::runtime_error naming the file when it cannot be written.
void makeAuthRedirectTheDefaultHandler(const QString& mimeAppsList);

// The program the sign-in scheme should start: the installed copy (the running program's file
// name in the first of `installFolders` that holds it) when the running one is a build tree's
// (its path has a "build" folder) or lies in the temporary folder, else the running one. Paths
// are compared cleaned ("." and ".." folded) and ignoring case.
QString selectAuthRedirectExecutablePath(const QString& runningPath, const QStringList& installFolders,
                                         const QString& temporaryFolder);

}  // namespace sk
