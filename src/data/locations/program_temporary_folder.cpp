/*
 * Makes the folder first and inspects it afterwards, so one just made and one already there pass
 * the same checks before the path is returned.
 */
#include "data/locations/program_temporary_folder.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace sk {

std::optional<QString> programTemporaryFolder(const QString& systemTemporary) {
    if (systemTemporary.trimmed().isEmpty()) return std::nullopt;
    const QString folder = systemTemporary + QStringLiteral("/vaso_ledger_temp-") + QString::number(::getuid());
    const QByteArray native = QFile::encodeName(folder);
    // EEXIST goes on because the name may belong to our folder from an earlier run.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    // lstat: a link planted under our name is refused, never followed.
    struct stat found {};
    if (::lstat(native.constData(), &found) != 0) return std::nullopt;
    if (!S_ISDIR(found.st_mode) || found.st_uid != ::getuid()) return std::nullopt;
    // Mode 0755 leaves 0055 and is narrowed; 0700 leaves 0 and skips chmod.
    if ((found.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0) return std::nullopt;
    return folder;
}

}  // namespace sk
