/*
 * Serves a professional catalog from a local backend and refreshes a client against it. A test
 * builds a package, describes it with an entry and serves both with a manifest, then refreshes and
 * looks at the stored settings and package files. The client is made at its first use from the
 * fixture's settings, clock, timers and data folder. These outlive it, so dropping the client and
 * asking for it again acts as a later run of the program over the same stored data.
 */
#pragma once

#include "application/archive/forms_archive_fixture.h"
#include "application/await_task.h"
#include "application/catalog/professional_template_catalog_client.h"
#include "application/catalog/template_catalog_json.h"
#include "application/connections/http_client.h"
#include "domain/common/digest.h"
#include "support/manual_timer_source.h"
#include "test-backend/test_backend.h"

#include <QDir>

#include <memory>

namespace sk::test {

// A Pro Shop worker on the loopback backend under "/catalog" and the client over it, with a data
// folder of its own and the program's forms package checks.
class ProfessionalCatalogFixture : public FormsArchiveFixture {
public:
    ProfessionalCatalogFixture() {
        // An expectation and not a fatal assertion, which cannot be used in a constructor.
        EXPECT_TRUE(backend.start());
        backend.catalog().serveUnder(QStringLiteral("/catalog"));
        QDir().mkpath(appData);
    }

    // A forms package of one form.
    QByteArray packageOf(const QString& id, const QString& title, const std::optional<QString>& code = std::nullopt) {
        FormTemplate form = templateNamed(id, title);
        form.code = code;
        // Built by the same service that the client's check calls, so a package made here is one
        // the check can accept.
        const auto built = service.buildFormsArchive({form});
        EXPECT_TRUE(built.isSuccess());
        return built.isSuccess() ? built.value().bytes : QByteArray();
    }
    // A professional entry of the package at "packs/<id>.kfrm".
    static TemplateCatalogEntry entryOf(const QString& id, const QString& title, const QByteArray& package) {
        TemplateCatalogEntry entry;
        entry.id = id;
        entry.title = title;
        entry.code = QStringLiteral("PRO");
        entry.description = QStringLiteral("A professional template.");
        // Relative to the worker's address: for id "a" the request goes to /catalog/packs/a.kfrm.
        entry.assetPath = QStringLiteral("packs/") + id + QStringLiteral(".kfrm");
        entry.packTier = TemplateCatalogPackTier::professional;
        entry.category = QStringLiteral("General");
        entry.iconName = QStringLiteral("P");
        entry.authorName = QStringLiteral("Quennet");
        entry.createdAt = kThen;
        entry.publishedAt = kThen;
        // The hash is taken from the bytes given here. A test gets a mismatch by changing it
        // afterwards or by serving other bytes.
        entry.archiveSha256 = sha256Hex(package);
        entry.primaryTemplateId = id;
        return entry;
    }
    // Serves the manifest of the entries and each package under its asset path; the manifest's bytes.
    QByteArray publish(const QList<std::pair<TemplateCatalogEntry, QByteArray>>& published, std::int64_t version = 3) {
        // Packages served by an earlier call stay on the backend. Only the manifest is replaced,
        // so an entry left out of it is dropped from the catalog while its file can still be
        // fetched.
        QList<TemplateCatalogEntry> entries;
        for (const auto& [entry, bytes] : published) {
            entries << entry;
            backend.catalog().setFile(entry.assetPath, bytes);
        }
        return publishManifest(entries, version);
    }
    // Leaves the packages alone, for tests that serve them in their own way. The bytes are
    // returned because the client stores their hash in its cache info.
    QByteArray publishManifest(const QList<TemplateCatalogEntry>& entries, std::int64_t version = 3) {
        TemplateCatalogManifest manifest;
        manifest.catalogVersion = version;
        manifest.generatedAt = kThen;
        manifest.entries = entries;
        const QByteArray body = dumpJson(templateCatalogManifestToJson(manifest)).toUtf8();
        backend.catalog().setFile(QStringLiteral("manifest.json"), body, 200, "application/json");
        return body;
    }
    std::pair<TemplateCatalogEntry, QByteArray> published(const QString& id, const QString& title) {
        const QByteArray bytes = packageOf(id, title);
        return {entryOf(id, title, bytes), bytes};
    }

    // The address is a parameter so that a test can give one the client must refuse. The timers
    // follow the fixture's clock, so time-outs come when a test moves time and not after a real
    // wait.
    std::unique_ptr<ProfessionalTemplateCatalogClient> makeClient(const QString& workerUrl) {
        return std::make_unique<ProfessionalTemplateCatalogClient>(ProfessionalTemplateCatalogClientParts{
            layer->appSettings(),
            [this](QByteArray bytes, QString fileName) {
                return service.validateArchive(std::move(bytes), std::move(fileName), {}, ArchivePackageKind::forms);
            },
            http, timers, clock, appData, workerUrl});
    }
    ProfessionalTemplateCatalogClient& catalogClient() {
        // Made again whenever a test has reset `client`, and then without anything the earlier one
        // held in memory.
        if (!client) client = makeClient(backend.catalog().baseUrl());
        return *client;
    }
    Result<ProfessionalTemplateCatalogRefreshOutcome, ProfessionalTemplateCatalogError> refresh() {
        return awaitTask(catalogClient().refreshCatalog());
    }
    // The refresh's message, or its failure's.
    QString refreshMessage() {
        const auto refreshed = refresh();
        return refreshed.isSuccess() ? refreshed.value().successMessage() : refreshed.error().message;
    }
    QString storedText(const QString& key) const {
        // A setting that is missing reads as an empty string, so an empty result stands for
        // nothing stored.
        return layer->appSettings().read(key).value().text().value_or(QString());
    }
    QString storedPackage(const QByteArray& bytes) const {
        // The path is absent only for a malformed hash, which sha256Hex does not give.
        return QDir(appData).filePath(*professionalTemplateCatalogArchivePath(sha256Hex(bytes)));
    }
    QStringList storedPackages() const {
        // Gives an empty list when the folder does not exist yet.
        return QDir(QDir(appData).filePath(ProfessionalTemplateCatalogClient::kArchivesFolder)).entryList(QDir::Files);
    }

    const QString appData = dataPath("app_data");
    ManualTimerSource timers{clock};
    testbackend::TestBackend backend;
    HttpClient http;
    // Declared last and so destroyed first, before the HTTP client, timers and backend it works
    // with.
    std::unique_ptr<ProfessionalTemplateCatalogClient> client;
};

}  // namespace sk::test
