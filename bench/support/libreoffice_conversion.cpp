/*
 * Times whole runs of the soffice process, start-up included, on one input file written before the
 * timing loop. The iterations share the folder and its profile, so later runs find what the first
 * one left there.
 */
#include "support/libreoffice_conversion.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <string>

namespace sk::bench {

void benchmarkLibreOfficeConversion(benchmark::State& state, const QByteArray& input, const QString& fileName,
                                    const QStringList& conversion, const char* package) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        state.SkipWithError((std::string("soffice is not installed (") + package + ")").c_str());
        return;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size()) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    // Closing flushes the buffered bytes, so that the other process reads the complete file.
    file.close();
    // The UserInstallation setting takes a file URL, not a plain path.
    const QString profile = QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString();
    for (auto _ : state) {
        QProcess process;
        process.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                                           QStringLiteral("--norestore")} +
                                   conversion + QStringList{QStringLiteral("--outdir"), folder.path(), path});
        // Waits up to ten minutes; a process that could not start also ends up here, as
        // waitForFinished then returns false.
        if (!process.waitForFinished(600'000) || process.exitCode() != 0) {
            state.SkipWithError("soffice failed");
            return;
        }
    }
}

}  // namespace sk::bench
