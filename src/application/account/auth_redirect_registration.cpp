#include "application/account/auth_redirect_registration.h"

#include <QDir>
#include <QSaveFile>

#include <stdexcept>

namespace sk {
namespace {

// The path as one argument of a desktop entry's Exec key: quoted, with the characters that are
// special inside the quotes escaped, a literal "%" doubled, and then the backslashes doubled once
// more, as every string value of a desktop entry is escaped.
QString quotedForExec(const QString& path) {
    QString escaped = path;
    for (const QChar special : {QChar('\\'), QChar('"'), QChar('`'), QChar('$')})
        escaped.replace(special, QStringLiteral("\\") + special);
    escaped.replace(QChar('%'), QStringLiteral("%%"));
    escaped.replace(QChar('\\'), QStringLiteral("\\\\"));
    return QStringLiteral("\"") + escaped + QStringLiteral("\"");
}

}  // namespace

void ensurePlatformAuthRedirectRegistration(const QString& executablePath, const QString& applicationsFolder) {
    const QString path = QDir(applicationsFolder).filePath(QStringLiteral("sheetkeeper-auth-redirect.desktop"));
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Quennet auth redirect\n"
                                         "NoDisplay=true\n"
                                         "Exec=%1 %u\n"
                                         "MimeType=x-scheme-handler/%2;\n")
                              .arg(quotedForExec(executablePath), kAuthRedirectScheme);
    QSaveFile file(path);
    const bool written = QDir().mkpath(applicationsFolder) && file.open(QIODevice::WriteOnly) &&
                         file.write(entry.toUtf8()) >= 0 && file.commit();
    if (!written) throw std::runtime_error(("Could not write " + path + ": " + file.errorString()).toStdString());
}

}  // namespace sk
