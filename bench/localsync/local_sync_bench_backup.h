#pragma once

// The 1 GB backup file the Local Sync benchmarks share, and the builder that hands a sharing
// session a hard link to it (the session removes its file when it stops).

#include "application/archive/archive_package_types.h"
#include "application/export/export_error.h"
#include "domain/common/result.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sk::bench {

inline constexpr qint64 kBackupBytes = 1'000'000'000;

inline void must(bool success, const char* step) {
    if (success) return;
    std::fprintf(stderr, "set-up failed: %s\n", step);
    std::abort();
}

struct BenchFiles {
    QTemporaryDir folder;
    QString master;
    int links = 0;

    BenchFiles() {
        must(folder.isValid(), "temporary folder");
        master = folder.filePath("master.kall");
        QFile file(master);
        must(file.open(QIODevice::WriteOnly), "backup file");
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 7919) & 0xFF);
        for (qint64 left = kBackupBytes; left > 0; left -= block.size()) {
            must(file.write(block.constData(), std::min<qint64>(left, block.size())) > 0, "writing the backup");
        }
    }
    // A second name for the same bytes, which the session may remove when it stops.
    QString linkedCopy() {
        const QString path = folder.filePath(QStringLiteral("shared-%1.kall").arg(++links));
        must(::link(QFile::encodeName(master).constData(), QFile::encodeName(path).constData()) == 0, "hard link");
        return path;
    }
};

inline BenchFiles& files() {
    static BenchFiles shared;
    return shared;
}

inline QCoro::Task<Result<ArchiveExportResult, ExportError>> linkedBackup() {
    ArchiveExportResult result;
    result.fileName = QStringLiteral("Quennet full backup.kall");
    result.filePath = files().linkedCopy();
    co_return Success(result);
}

}  // namespace sk::bench
