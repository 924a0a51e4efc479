// The local test backend by hand: listens on 127.0.0.1, prints its address and publishable key,
// and writes a runtime configuration with which copies of the program use it.
//   sk_test_backend [--port N] [--runtime-config FILE] [--update-package-mb N] [--catalog-folder DIR]

#include "test-backend/test_backend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Points every service at this one process: the two workers are paths below the backend's own
// address, and the website origin is the address itself. With port 0 the real port is known only
// after listening has begun, so call this after start().
nlohmann::ordered_json runtimeConfiguration(const sk::testbackend::TestBackend& backend) {
    const std::string url = backend.url().toStdString();
    return {{"hostedBackendUrl", url},
            {"hostedBackendPublishableKey", backend.publishableKey().toStdString()},
            {"onlineSyncWorkerUrl", url + "/workers/online-sync"},
            {"professionalShopWorkerUrl", url + "/workers/professional-shop"},
            {"accountWebsiteOrigin", url}};
}

// Serves every forms package (".kfrm") of the folder as a Pro Shop entry named after its file; the
// number of packages served.
int serveCatalogFolder(sk::testbackend::TestBackend& backend, const QString& folder) {
    // Taken once, so the manifest and all its entries carry the same time.
    const std::string now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    const QDir dir(folder);
    // Sorted by name, so the order of entries doesn't depend on the file system. A folder that is
    // missing or has no match gives no names, and the manifest is then published with an empty
    // list.
    for (const QString& name : dir.entryList({QStringLiteral("*.kfrm")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        // A file that can't be opened gets no entry, so the returned count may be lower than the
        // number of matching files.
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        // The extension with its dot is 5 characters long: "invoice.kfrm" becomes "invoice", used
        // as title, template id and the end of the entry's id.
        const std::string stem = name.chopped(5).toStdString();
        const QString path = QStringLiteral("packs/") + name;
        // Stored under the same path that the entry names as assetPath, and hashed below from the
        // same bytes, so the entry and the download agree.
        backend.catalog().setFile(path, bytes);
        entries.push_back({{"id", "sample-" + stem}, {"title", stem}, {"description", "A sample Pro Shop template."},
                           {"assetPath", path.toStdString()}, {"packTier", "professional"}, {"category", "Samples"},
                           {"iconName", "S"}, {"authorName", "Local test backend"}, {"createdAt", now},
                           {"publishedAt", now},
                           {"archiveSha256", QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString()},
                           {"primaryTemplateId", stem}});
    }
    const nlohmann::ordered_json manifest{{"catalogVersion", 1}, {"generatedAt", now}, {"entries", entries}};
    // Published after the loop, when every file it lists is already in place.
    backend.catalog().setFile(QStringLiteral("manifest.json"), QByteArray::fromStdString(manifest.dump()), 200,
                              "application/json");
    return int(entries.size());
}

}  // namespace

// The order matters: the backend must be listening before the package address and the
// configuration are made, because both contain its url. Publishing comes next, then the printed
// summary and the configuration file, and the event loop last.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Sheet Keeper's local test backend (127.0.0.1 only)"));
    options.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (0: a free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption config(QStringLiteral("runtime-config"),
                                    QStringLiteral("Where to write the program's runtime configuration."),
                                    QStringLiteral("file"));
    const QCommandLineOption update(QStringLiteral("update-package-mb"),
                                    QStringLiteral("Publish a newer release with a verified Linux package of this many MB."),
                                    QStringLiteral("size"));
    const QCommandLineOption catalog(QStringLiteral("catalog-folder"),
                                     QStringLiteral("Serve the forms packages of this folder as the Pro Shop."),
                                     QStringLiteral("folder"));
    options.addOption(port);
    options.addOption(catalog);
    options.addOption(config);
    options.addOption(update);
    // Ends the program by itself for --help or an unknown option, before any port is opened.
    options.process(app);

    QTextStream out(stdout);
    // Declared after the application object, so it is destroyed before it.
    sk::testbackend::TestBackend backend;
    if (!backend.start(quint16(options.value(port).toUInt()))) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1:" << options.value(port) << "\n";
        return 1;
    }
    if (options.isSet(update)) {
        // Megabytes here are units of 2^20 bytes: 50 gives 52428800.
        const std::int64_t size = std::int64_t(options.value(update).toLongLong()) << 20;
        // Added first because the manifest has to carry the address this returns. No fault is set,
        // so the download is complete and unchanged.
        const QString address = backend.updates().addPackage(QStringLiteral("sheetkeeper_9.9.0_amd64.deb"), {.size = size});
        // The checksum and sizeBytes come from the same size as the package, so a client that
        // verifies its download accepts it. Leaving out the status replaces the default 404 with
        // 200.
        backend.updates().setManifest(
            {{"channel", "stable"},
             {"platform", "linux"},
             {"release",
              {{"version", "9.9.0"}, {"minimumSupportedVersion", "1.0.0"}, {"downloadUrl", address.toStdString()},
               {"downloadFileName", "sheetkeeper_9.9.0_amd64.deb"},
               {"sha256", sk::testbackend::BackendUpdates::packageSha256(size).toStdString()}, {"sizeBytes", size},
               {"installMode", "linux_verified_package"}, {"releaseNotes", "A release the local test backend made up."}}}});
        out << "Update 9.9.0 published: " << address << "\n";
    }
    if (options.isSet(catalog))
        out << "Pro Shop: " << serveCatalogFolder(backend, options.value(catalog)) << " packages at "
            << backend.catalog().baseUrl() << "\n";
    out << "Test backend at " << backend.url() << "\n";
    out << "Publishable key: " << backend.publishableKey() << "\n";
    if (options.isSet(config)) {
        // The text goes to a temporary file that replaces the target only on commit, so a program
        // reading the configuration never finds it half written, and a failed write leaves an
        // existing file as it was.
        QSaveFile file(options.value(config));
        const QByteArray text = QByteArray::fromStdString(runtimeConfiguration(backend).dump(2)) + "\n";
        // Runs left to right and stops at the first failure, so a short write is never committed.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
            QTextStream(stderr) << "Cannot write " << options.value(config) << "\n";
            return 1;
        }
        out << "Runtime configuration: " << options.value(config) << "\n";
    }
    // The stream is buffered and exec() doesn't return while the backend runs, so without this a
    // script waiting for the address might see nothing.
    out.flush();
    // Requests are answered only from this event loop, even though the port has been open since
    // start().
    return QCoreApplication::exec();
}
