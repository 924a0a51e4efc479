/*
 * Routes the sign-in scheme to one program by writing a desktop entry and a mimeapps.list line,
 * and picks which executable that should be. Entry and line are tied together by one file name,
 * `kRedirectEntryName`. Both texts are built whole in memory and go through `writeWhole`, which
 * throws when the file cannot be written. Picking the executable only looks at paths and files.
 */
#include "application/account/auth_redirect_registration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace sk {
namespace {

// The path as one argument of a desktop entry's Exec key: quoted, with the characters that are
// special inside the quotes escaped, a literal "%" doubled, and then the backslashes doubled once
// more, as every string value of a desktop entry is escaped.
QString quotedForExec(const QString& path) {
    QString escaped = path;
    // The backslash goes first; later in the list it would double the backslashes just added for
    // the other characters. `/a$b` becomes `/a\$b` here and `/a\\$b` after the last replacement.
    for (const QChar special : {QChar('\\'), QChar('"'), QChar('`'), QChar('$')})
        escaped.replace(special, QStringLiteral("\\") + special);
    escaped.replace(QChar('%'), QStringLiteral("%%"));
    escaped.replace(QChar('\\'), QStringLiteral("\\\\"));
    return QStringLiteral("\"") + escaped + QStringLiteral("\"");
}

const QString kRedirectEntryName = QStringLiteral("sheetkeeper-auth-redirect.desktop");

bool isWithinFolder(const QString& path, QString folder) {
    if (path == folder) return true;
    // The closing slash keeps `/tmp2/app` from counting as inside `/tmp`.
    if (!folder.endsWith(u'/')) folder += u'/';
    return path.startsWith(folder);
}

QString cleanedForComparison(const QString& path) { return QDir::cleanPath(path).toLower(); }

// Leaves a file that already holds the text as it is: the program registers itself at every
// start, and writing a file safely waits for the disk.
void writeWhole(const QString& path, const QByteArray& text) {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == text.size() && existing.readAll() == text) return;
    existing.close();
    // QSaveFile puts the new content in place only at commit, so a failure midway leaves the old
    // file whole. The folder must exist before the open.
    QSaveFile file(path);
    const bool written = QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
                         file.write(text) == text.size() && file.commit();
    if (!written) throw std::runtime_error(("Could not write " + path + ": " + file.errorString()).toStdString());
}

}  // namespace

void makeAuthRedirectTheDefaultHandler(const QString& mimeAppsList) {
    const QString key = QStringLiteral("x-scheme-handler/") + kAuthRedirectScheme;
    const QString line = key + u'=' + kRedirectEntryName;
    QStringList lines;
    QFile existing(mimeAppsList);
    if (existing.open(QIODevice::ReadOnly)) lines = QString::fromUtf8(existing.readAll()).split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

    qsizetype section = lines.indexOf(QStringLiteral("[Default Applications]"));
    if (section < 0) {
        lines.append(QStringLiteral("[Default Applications]"));
        section = lines.size() - 1;
    }
    // `end` is the next section's header or the end of the list, so the same key in another
    // section stays untouched. Repeated entries within this section are all rewritten; without
    // one, the line is inserted at `end`.
    qsizetype end = section + 1;
    while (end < lines.size() && !lines[end].startsWith(u'[')) ++end;
    bool replaced = false;
    for (qsizetype i = section + 1; i < end; ++i) {
        if (lines[i].section(u'=', 0, 0).trimmed() != key) continue;
        lines[i] = line;
        replaced = true;
    }
    if (!replaced) lines.insert(end, line);
    writeWhole(mimeAppsList, (lines.join(u'\n') + u'\n').toUtf8());
}

QString selectAuthRedirectExecutablePath(const QString& runningPath, const QStringList& installFolders,
                                         const QString& temporaryFolder) {
    const QString running = QDir::cleanPath(runningPath);
    const QString name = QFileInfo(running).fileName();
    QString installed;
    for (const QString& folder : installFolders) {
        // A blank folder would otherwise give a candidate directly under the root, "/" plus the
        // name.
        if (folder.trimmed().isEmpty()) continue;
        const QString candidate = QDir::cleanPath(folder.trimmed() + u'/' + name);
        if (QFileInfo(candidate).isFile()) {
            installed = candidate;
            break;
        }
    }
    if (installed.isEmpty()) return running;
    const QString runningKey = cleanedForComparison(running);
    if (runningKey == cleanedForComparison(installed)) return running;
    const bool inTemporary = !temporaryFolder.isEmpty() && isWithinFolder(runningKey, cleanedForComparison(temporaryFolder));
    // The folder must be named exactly "build", in any case since the key is lower-cased:
    // `/src/Build/app` matches, `/src/build-debug/app` does not.
    const bool inBuildTree = runningKey.contains(QStringLiteral("/build/"));
    return inTemporary || inBuildTree ? installed : running;
}

void ensurePlatformAuthRedirectRegistration(const QString& executablePath, const QString& applicationsFolder) {
    const QString path = QDir(applicationsFolder).filePath(kRedirectEntryName);
    // The two-argument `arg` fills both places in one pass, so a "%" in the path is never taken
    // for a place marker. `%u` has no digit and stays in the entry.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Quennet auth redirect\n"
                                         "NoDisplay=true\n"
                                         "Exec=%1 %u\n"
                                         "MimeType=x-scheme-handler/%2;\n")
                              .arg(quotedForExec(executablePath), kAuthRedirectScheme);
    writeWhole(path, entry.toUtf8());
}

}  // namespace sk
