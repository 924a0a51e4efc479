/*
 * Runs the Pro Shop client through whole refreshes and loads against the loopback backend. A
 * refresh fetches the manifest, checks its entries, downloads the packages that are not stored in
 * good order, verifies them, and only then replaces the cached manifest and cache info. The tests
 * follow this path by three traces: the message, the requests the backend counted, and what is
 * left in the settings and the packages' folder. A failed refresh must leave the earlier cache as
 * it was. Since requests, time and the client's lifetime are all in the test's hands, stalls,
 * shared requests and a client closed midway can be checked too.
 */
#include "application/catalog/professional_template_catalog_client.h"

#include "application/catalog/professional_catalog_fixture.h"
#include "support/watch_turns.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace sk {
namespace professional_template_catalog_client_test {
namespace {

using Client = ProfessionalTemplateCatalogClient;

class ProfessionalTemplateCatalogClientTest : public test::ProfessionalCatalogFixture {
public:
    int manifestRequests() { return backend.catalog().requestCount(QStringLiteral("manifest.json")); }
    int packageRequests(const QString& id) {
        return backend.catalog().requestCount(QStringLiteral("packs/") + id + QStringLiteral(".kfrm"));
    }
    // A load with no usable cache refreshes by itself, so this can add to the request counts.
    TemplateCatalogManifest loaded() { return test::awaitTask(catalogClient().loadCatalog()); }
    // Starts a refresh and waits until the backend has a request to the path; then moves time
    // by the stall limit, and once more while bytes still came in the meantime: the refresh's
    // message.
    QString refreshStalledAt(const QString& path) {
        std::optional<QString> message;
        // The refresh is started without being awaited, since the caller has to move time while it
        // runs. The lambda captures nothing: it is gone at the end of this statement, while the
        // coroutine goes on and keeps only its parameters.
        [](Client& running, std::optional<QString>& into) -> QCoro::Task<> {
            const auto refreshed = co_await running.refreshCatalog();
            into = refreshed.isSuccess() ? refreshed.value().successMessage() : refreshed.error().message;
        }(catalogClient(), message);
        // A stall at the manifest shows as one request on the route. A stall at a package shows as
        // two, the manifest's having been answered before.
        EXPECT_TRUE(QTest::qWaitFor([&] { return backend.routes().requestsTo(testbackend::BackendCatalog::kRouteName).size() == (path == QStringLiteral("manifest.json") ? 1 : 2); }, 10000));
        QTest::qWait(20);
        // One millisecond short of the limit, so the refresh must still be running. The first
        // round of the loop adds the missing 1 ms and reaches 20'000. Later rounds add a whole
        // 20'000, as bytes that came in meanwhile start the wait anew.
        timers.advanceMilliseconds(19'999);
        QCoreApplication::processEvents();
        EXPECT_FALSE(message) << "no time-out before 20 s";
        for (int tries = 0; tries < 3 && !message; ++tries) {
            timers.advanceMilliseconds(tries == 0 ? 1 : 20'000);
            // The result of the wait is not needed: the loop looks at `message` itself and tries
            // again, at most three times.
            static_cast<void>(QTest::qWaitFor([&] { return message.has_value(); }, 500));
        }
        // An empty text stands for a refresh that never ended, and fails the caller's comparison.
        return message.value_or(QString());
    }
};

TEST_F(ProfessionalTemplateCatalogClientTest, FetchesTheManifestAndPackagesUnderTheBasePathAndStoresThemByHash) {
    const auto [entry, bytes] = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    const QByteArray manifestBody = publish({{entry, bytes}}, 7);
    // Sets the moment that the cache info must show below, next to kThen, which comes from the
    // manifest.
    clock.set(Timestamp::parseIso8601(u"2026-04-01T10:00:00Z").value());

    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 added."));
    const QList<testbackend::HttpRequest> requests = backend.routes().requestsTo(testbackend::BackendCatalog::kRouteName);
    // One request for the manifest and one for the package, in this order, both under the worker's
    // base path and each asking for its own content type.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].path, QStringLiteral("/catalog/manifest.json"));
    EXPECT_EQ(requests[0].header("accept"), "application/json");
    EXPECT_EQ(requests[1].path, QStringLiteral("/catalog/packs/a.kfrm"));
    EXPECT_EQ(requests[1].header("accept"), "application/octet-stream");

    QFile stored(storedPackage(bytes));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), bytes);
    const TemplateCatalogManifest manifest = loaded();
    EXPECT_EQ(manifest.catalogVersion, 7);
    ASSERT_EQ(manifest.entries.size(), 1);
    // The stored entry no longer has the worker's "packs/a.kfrm" but the local path named by the
    // hash, and this is the path by which loadArchiveBytes finds the file.
    EXPECT_EQ(manifest.entries[0].assetPath,
              QStringLiteral("template_catalog/professional/archives/") + sha256Hex(bytes) + QStringLiteral(".kfrm"));
    EXPECT_EQ(catalogClient().loadArchiveBytes(manifest.entries[0]).value(), bytes);
    // The refresh's moment, the manifest's generatedAt, the hash of the manifest exactly as it was
    // served, and the number of entries.
    EXPECT_EQ(catalogClient().loadCacheInfo(),
              (ProfessionalTemplateCatalogCacheInfo{clock.now(), kThen, sha256Hex(manifestBody), 1}));
}

TEST_F(ProfessionalTemplateCatalogClientTest, AnUnusableWorkerAddressRefusesEveryRefreshAndLoadsNothing) {
    struct Case {
        QString url;
        const char* beginning;
    };
    // A blank address counts as not configured. The others are invalid: one without scheme and
    // host, one with plain http to another host, and one with a scheme that is not http, even
    // though it is on the loopback.
    const std::vector<Case> cases{
        {QStringLiteral("  "), "Pro Shop is not configured yet. Deploy the public Worker"},
        {QStringLiteral("catalog"), "Pro Shop worker URL is invalid for this build."},
        {QStringLiteral("http://example.com/catalog"), "Pro Shop worker URL is invalid for this build."},
        {QStringLiteral("ftp://127.0.0.1/catalog"), "Pro Shop worker URL is invalid for this build."},
    };
    for (const Case& c : cases) {
        client = makeClient(c.url);
        EXPECT_TRUE(refreshMessage().startsWith(QString::fromUtf8(c.beginning))) << c.url.toStdString();
        // The load finds no cache and tries to refresh. When that is refused it gives the empty
        // manifest instead of an error.
        EXPECT_EQ(loaded(), TemplateCatalogManifest::empty());
    }
    // The addresses are refused before a request is made.
    EXPECT_TRUE(backend.routes().everyRequest().isEmpty());
}

TEST_F(ProfessionalTemplateCatalogClientTest, AManifestRefusalShowsTheWorkersTextOrTheFallback) {
    // The literal is split after the control character because "C" is a hexadecimal digit: written
    // together, it would be read as part of the escape.
    const QString longText = QStringLiteral("\x01" "Closed\n") + QString(300, u'x');
    struct Case {
        int status;
        QByteArray body;
        QString message;
    };
    // The text of a JSON "error" is trimmed and shown, and a body without such a text is shown as
    // it is. An empty body gives a fallback that depends on the status. The long text loses its
    // control characters and is cut to 200 characters: "Closed" and 194 of the 300 x. A body that
    // is JSON but not an object is refused even with status 200.
    const std::vector<Case> cases{
        {403, R"({"error":" Shop closed "})", QStringLiteral("Shop closed")},
        {403, "", QStringLiteral("Pro Shop is unavailable right now.")},
        {401, R"({"error":null})", QStringLiteral("{\"error\":null}")},
        {502, "Bad gateway", QStringLiteral("Bad gateway")},
        {500, "", QStringLiteral("Unable to refresh the Pro Shop right now.")},
        {500, longText.toUtf8(), (QStringLiteral("Closed") + QString(300, u'x')).left(200)},
        {200, "[1, 2]", QStringLiteral("Pro Shop manifest must be a JSON object.")},
    };
    for (const Case& c : cases) {
        backend.catalog().setFile(QStringLiteral("manifest.json"), c.body, c.status);
        EXPECT_EQ(refreshMessage(), c.message) << c.status << " " << c.body.toStdString();
    }
    // None of the refused answers may have been stored as the manifest.
    EXPECT_TRUE(storedText(Client::kManifestKey).isEmpty());
}

TEST_F(ProfessionalTemplateCatalogClientTest, ABasicOrRepeatedEntryRefusesTheManifestBeforeAnyDownload) {
    auto [first, bytes] = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    publish({{first, bytes}});
    // A good refresh first, so that there is a cache which the refusals below must leave alone.
    ASSERT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 added."));
    const QString cachedManifest = storedText(Client::kManifestKey);
    const QString cachedInfo = storedText(Client::kCacheInfoKey);

    TemplateCatalogEntry basic = first;
    basic.id = QStringLiteral("b");
    basic.packTier = TemplateCatalogPackTier::basic;
    publish({{first, bytes}, {basic, bytes}});
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop manifest contains non-Pro entry \"b\"."));
    // Only the id is the same as in the first entry. Title and hash differ, so it is the id that
    // makes an entry a duplicate.
    TemplateCatalogEntry twin = first;
    twin.title = QStringLiteral("Twin");
    twin.archiveSha256 = QString(64, u'0');
    publish({{first, bytes}, {twin, bytes}});
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop manifest contains duplicate entry \"a\"."));

    // The one request is from the first refresh. Both later manifests also list the good entry,
    // yet nothing is fetched for a manifest that is refused.
    EXPECT_EQ(packageRequests(QStringLiteral("a")), 1);
    EXPECT_EQ(storedText(Client::kManifestKey), cachedManifest);
    EXPECT_EQ(storedText(Client::kCacheInfoKey), cachedInfo);
}

TEST_F(ProfessionalTemplateCatalogClientTest, AnUpperCaseHashFailsVerificationAndKeepsTheCache) {
    auto [entry, bytes] = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    publish({{entry, bytes}});
    ASSERT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 added."));
    const QString cachedManifest = storedText(Client::kManifestKey);
    const QString cachedInfo = storedText(Client::kCacheInfoKey);

    auto [other, otherBytes] = published(QStringLiteral("b"), QStringLiteral("Behaviour"));
    // The package is the right one and only the spelling of its hash differs. The comparison is
    // exact, so the listed hash has to be in lower case.
    other.archiveSha256 = other.archiveSha256.toUpper();
    publish({{entry, bytes}, {other, otherBytes}});
    EXPECT_EQ(refreshMessage(), QStringLiteral("Professional template \"Behaviour\" failed integrity verification after download."));
    EXPECT_EQ(storedText(Client::kManifestKey), cachedManifest);
    EXPECT_EQ(storedText(Client::kCacheInfoKey), cachedInfo);
    // One failed package refuses the whole refresh: the earlier package stays, and the downloaded
    // one is not left in the folder.
    EXPECT_EQ(storedPackages(), QStringList{sha256Hex(bytes) + QStringLiteral(".kfrm")});
}

TEST_F(ProfessionalTemplateCatalogClientTest, APackageThatIsNeitherTheListedOneNorAFormsPackageFailsItsHash) {
    // The checks run before the hash; the hash's failure is still the one told.
    auto [entry, bytes] = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    // The entry keeps the hash of the real package while other bytes are served under its path.
    publish({{entry, QByteArray("not a forms package")}});
    EXPECT_EQ(refreshMessage(), QStringLiteral("Professional template \"Attendance\" failed integrity verification after download."));
    EXPECT_TRUE(storedText(Client::kManifestKey).isEmpty());
    EXPECT_TRUE(storedPackages().isEmpty());
}

TEST_F(ProfessionalTemplateCatalogClientTest, AnEarlierPackagesFailedCheckComesBeforeALaterDownloadFailure) {
    // The first package is still being checked when the second one's download fails.
    auto [first, firstBytes] = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    // Gives the first package a fault that shows only after its download, in the check of its
    // hash.
    first.archiveSha256 = first.archiveSha256.toUpper();
    auto [second, secondBytes] = published(QStringLiteral("b"), QStringLiteral("Behaviour"));
    publish({{first, firstBytes}, {second, secondBytes}});
    // The manifest still lists this package, so its download is tried and fails. Of the two
    // faults, the one of the entry that comes first in the refresh's order must be told, whichever
    // is found first.
    backend.catalog().removeFile(second.assetPath);
    EXPECT_EQ(refreshMessage(), QStringLiteral("Professional template \"Attendance\" failed integrity verification after download."));
    EXPECT_TRUE(storedText(Client::kManifestKey).isEmpty());
    EXPECT_TRUE(storedPackages().isEmpty());
}

TEST_F(ProfessionalTemplateCatalogClientTest, AtMostSixPackagesDownloadAtOnceStartedInTheRefreshedOrder) {
    QList<std::pair<TemplateCatalogEntry, QByteArray>> packages;
    QList<TemplateCatalogEntry> entries;
    for (int n = 0; n < 8; ++n) {
        // The ids rise while the titles fall, from p0 "Form 7" to p7 "Form 0", so that an order by
        // id and an order by title cannot be confused.
        packages << published(QStringLiteral("p%1").arg(n), QStringLiteral("Form %1").arg(7 - n));
        entries << packages.back().first;
    }
    publish(packages);
    // Sorted with the catalog's own comparison, to get the order in which the downloads should
    // start.
    std::sort(entries.begin(), entries.end(), templateCatalogEntryComesFirst);
    const QString route = testbackend::BackendCatalog::kRouteName;
    // Counts the manifest's request too, so six packages under way make 7.
    const auto requests = [&] { return backend.routes().requestCount(route); };
    // Held before the refresh starts, so that the manifest's answer waits until the test lets it
    // go.
    backend.routes().holdRequests(route);
    std::optional<QString> message;
    [](Client& running, std::optional<QString>& into) -> QCoro::Task<> {
        const auto refreshed = co_await running.refreshCatalog();
        into = refreshed.isSuccess() ? refreshed.value().successMessage() : refreshed.error().message;
    }(catalogClient(), message);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests() == 1; }, 10000));
    // The manifest is answered; the packages' requests are held.
    backend.routes().releaseHeld(route);
    // Held again before the event loop runs, so the package requests that follow the manifest's
    // answer are caught.
    backend.routes().holdRequests(route);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests() == 7; }, 10000));
    // Waits a little longer, so that a seventh download started by mistake would have time to show
    // in the count.
    QTest::qWait(50);
    EXPECT_EQ(requests(), 7) << "a seventh download waits for one of the first six";
    backend.routes().releaseHeld(route);
    ASSERT_TRUE(QTest::qWaitFor([&] { return message.has_value(); }, 10000));
    EXPECT_EQ(*message, QStringLiteral("Pro Shop refreshed: 8 added."));
    const QList<testbackend::HttpRequest> received = backend.routes().requestsTo(route);
    // The manifest and eight packages. The manifest is at index 0, hence n + 1 below. Only the
    // first six are compared, as the last two start when places become free.
    ASSERT_EQ(received.size(), 9);
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(received[n + 1].path, QStringLiteral("/catalog/") + entries[n].assetPath) << n;
    EXPECT_EQ(storedPackages().size(), 8);
}

TEST_F(ProfessionalTemplateCatalogClientTest, AnUnchangedCatalogIsUpToDateAndAMissingOrDamagedCopyIsFetchedAgain) {
    const auto a = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    publish({a});
    ASSERT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 added."));
    // The manifest is fetched again, but the package is not.
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop is up-to-date!"));
    EXPECT_EQ(packageRequests(QStringLiteral("a")), 1);

    ASSERT_TRUE(QFile::remove(storedPackage(a.second)));
    // The entry was already in the cached manifest, so fetching its missing package counts as an
    // update and not as an addition.
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 updated."));
    EXPECT_EQ(packageRequests(QStringLiteral("a")), 2);

    QFile truncated(storedPackage(a.second));
    // Leaves half of the file in place, so that it exists under the right name with the wrong
    // length.
    ASSERT_TRUE(truncated.resize(a.second.size() / 2));
    // The cached manifest is still good and still lists the entry. The damage shows only when the
    // package's bytes are asked for.
    const TemplateCatalogEntry cached = loaded().entries.value(0);
    EXPECT_EQ(catalogClient().loadArchiveBytes(cached).error().message,
              QStringLiteral("This Pro template is no longer cached on this device. Refresh the Pro Shop and try again."));
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 updated."));
    // The entry read before the second download still works, because its path is made from the
    // hash, which has not changed.
    EXPECT_EQ(catalogClient().loadArchiveBytes(cached).value(), a.second);
}

TEST_F(ProfessionalTemplateCatalogClientTest, ACopyChangedUnderItsOldTimeIsNeverInstalledAndIsFetchedAgain) {
    const auto a = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    publish({a});
    ASSERT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 added."));
    const TemplateCatalogEntry cached = loaded().entries.value(0);

    // The same length of other bytes, the file's modification time put back as it was.
    const std::filesystem::path stored(storedPackage(a.second).toStdU16String());
    // Read before the damage and put back after the file is closed, as writing sets a new time.
    // Length and time then match what the client saw when it stored the package.
    const auto modified = std::filesystem::last_write_time(stored);
    QFile damaged(storedPackage(a.second));
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_TRUE(damaged.seek(a.second.size() / 2));
    // Four bytes are overwritten in the middle, which leaves the length as it was.
    ASSERT_EQ(damaged.write("XXXX"), 4);
    damaged.close();
    std::filesystem::last_write_time(stored, modified);

    // Reusing the copy trusts what this client hashed; installing it hashes it again.
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop is up-to-date!"));
    EXPECT_EQ(catalogClient().loadArchiveBytes(cached).error().message,
              QStringLiteral("This Pro template is no longer cached on this device. Refresh the Pro Shop and try again."));
    // The refresh before the failed load found nothing to do; this one fetches the package. The
    // failed load has made the client give up what it knew of the copy, so the order of these
    // three calls matters.
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 updated."));
    EXPECT_EQ(catalogClient().loadArchiveBytes(cached).value(), a.second);
    EXPECT_EQ(packageRequests(QStringLiteral("a")), 2);

    // A client of a later run hashes every copy it reuses before it trusts it.
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_TRUE(damaged.seek(a.second.size() / 2));
    ASSERT_EQ(damaged.write("YYYY"), 4);
    damaged.close();
    // The new client works on the same folder and settings but has hashed nothing yet. It finds
    // the damage in its first refresh, without a loadArchiveBytes before it.
    client = makeClient(backend.catalog().baseUrl());
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 updated."));
    EXPECT_EQ(packageRequests(QStringLiteral("a")), 3);
}

// A package goes to its place whole, through a file beside it that is renamed over the place:
// a damaged copy there is replaced, and nothing else is left in the folder.
TEST_F(ProfessionalTemplateCatalogClientTest, APackageIsWrittenWholeOverADamagedCopyLeavingNothingBeside) {
    const auto a = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    const auto b = published(QStringLiteral("b"), QStringLiteral("Behaviour"));
    publish({a, b});
    ASSERT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 2 added."));
    // The files are named by hash, whose order need not be that of the titles, so the names are
    // sorted to match the folder's listing.
    QStringList expected{QFileInfo(storedPackage(a.second)).fileName(), QFileInfo(storedPackage(b.second)).fileName()};
    expected.sort();
    EXPECT_EQ(storedPackages(), expected);

    QFile damaged(storedPackage(b.second));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(damaged.write("not a package"), 13);
    damaged.close();
    // A new client has to hash both copies before it reuses them: it finds the damaged one and
    // keeps the good one.
    client = makeClient(backend.catalog().baseUrl());
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 updated."));
    // The same two names as before: the new file took the place of the damaged one, and no file
    // used for writing it is left.
    EXPECT_EQ(storedPackages(), expected);
    QFile stored(storedPackage(b.second));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), b.second);
    // The undamaged package was read again from the disk but not from the worker.
    EXPECT_EQ(packageRequests(QStringLiteral("a")), 1);
}

TEST_F(ProfessionalTemplateCatalogClientTest, TwoAddedAndOneRemovedDeletesTheDroppedPackage) {
    const auto a = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    const auto b = published(QStringLiteral("b"), QStringLiteral("Behaviour"));
    const auto c = published(QStringLiteral("c"), QStringLiteral("Conduct"));
    publish({a, b, c});
    ASSERT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 3 added."));
    const auto d = published(QStringLiteral("d"), QStringLiteral("Drills"));
    const auto e = published(QStringLiteral("e"), QStringLiteral("Essays"));
    // The second manifest leaves out "b" and brings "d" and "e". The backend still serves the file
    // of "b", so its removal follows from the manifest alone.
    publish({a, c, d, e});
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 2 added, 1 removed."));
    EXPECT_FALSE(QFile::exists(storedPackage(b.second)));
    // Three packages, less one removed, plus two added.
    EXPECT_EQ(storedPackages().size(), 4);
    QStringList ids;
    for (const TemplateCatalogEntry& entry : loaded().entries) ids << entry.id;
    EXPECT_EQ(ids, (QStringList{"a", "c", "d", "e"}));
}

// An unchanged refresh writes nothing it already stored, yet a later moment is still recorded, and
// a stray file put in the packages' folder since is still collected.
TEST_F(ProfessionalTemplateCatalogClientTest, AnUnchangedRefreshRewritesOnlyWhatMovedAndStillCollectsStrayFiles) {
    const auto a = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    publish({a});
    ASSERT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 added."));
    const QString manifest = storedText(Client::kManifestKey);
    const QString info = storedText(Client::kCacheInfoKey);
    // Counts the changes of both settings together. The watches must be kept in variables, as they
    // listen only while they live.
    int written = 0;
    const WatchSubscription manifestWatch =
        layer->appSettings().watch(Client::kManifestKey).listen([&](const SettingValue&) { ++written; });
    const WatchSubscription infoWatch =
        layer->appSettings().watch(Client::kCacheInfoKey).listen([&](const SettingValue&) { ++written; });
    // Lets through whatever is still to be delivered for the values stored so far, and then starts
    // the count from zero.
    test::deliverChanges();
    written = 0;

    // The clock has not moved, so even the refresh's moment in the cache info is the same and
    // there is nothing new to write.
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop is up-to-date!"));
    test::deliverChanges();
    EXPECT_EQ(written, 0) << "the same manifest and cache info are not written again";
    EXPECT_EQ(storedText(Client::kCacheInfoKey), info);

    // A minute later the cache info differs by its moment, while the manifest is still the same
    // text.
    clock.advanceMilliseconds(60'000);
    const QString stray = QDir(appData).filePath(Client::kArchivesFolder + QStringLiteral("/stray.kfrm"));
    QFile file(stray);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    file.close();
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop is up-to-date!"));
    // Removed although the refresh had nothing to download: a file that no entry names does not
    // stay in the folder.
    EXPECT_FALSE(QFile::exists(stray));
    EXPECT_EQ(storedText(Client::kManifestKey), manifest);
    EXPECT_EQ(catalogClient().loadCacheInfo().lastRefreshedAt, clock.now());
    EXPECT_EQ(storedPackages().size(), 1);
}

TEST_F(ProfessionalTemplateCatalogClientTest, AnEntryWithoutCodeTakesItsFirstFormsCompactCode) {
    const QByteArray bytes = packageOf(QStringLiteral("a"), QStringLiteral("Attendance"), QStringLiteral("a-1"));
    TemplateCatalogEntry entry = entryOf(QStringLiteral("a"), QStringLiteral("Attendance"), bytes);
    // The entry is served without a code, while the form in its package has "a-1", which becomes
    // "A1" in the cached manifest.
    entry.code.reset();
    publish({{entry, bytes}});
    ASSERT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 added."));
    EXPECT_EQ(loaded().entries.value(0).code, QStringLiteral("A1"));
    // The served entry still has no code and the cached one has. This difference must not count as
    // an update, nor may the code be lost when the manifest is taken again.
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop is up-to-date!"));
    EXPECT_EQ(loaded().entries.value(0).code, QStringLiteral("A1"));
}

TEST_F(ProfessionalTemplateCatalogClientTest, ADamagedCachedManifestReadsAsNoCacheAndTheLoadRefreshes) {
    publish({published(QStringLiteral("a"), QStringLiteral("Attendance"))});
    // Written straight into the settings before there was any refresh, so the load finds text it
    // cannot parse.
    ASSERT_TRUE(layer->appSettings().write(Client::kManifestKey, SettingValue::ofText(QStringLiteral("{not json"))).isSuccess());
    EXPECT_EQ(loaded().entries.size(), 1);
    // The load made one refresh of its own to replace the unreadable text.
    EXPECT_EQ(manifestRequests(), 1);
    EXPECT_EQ(loaded().entries.size(), 1);
    EXPECT_EQ(manifestRequests(), 1) << "a cached catalog loads without the worker";
}

TEST_F(ProfessionalTemplateCatalogClientTest, TwoLoadsOrTwoRefreshesAtOnceShareOneRequest) {
    publish({published(QStringLiteral("a"), QStringLiteral("Attendance"))});
    // Both loads start before the event loop runs, so the second finds the first still waiting and
    // joins it.
    auto first = catalogClient().loadCatalog();
    auto second = catalogClient().loadCatalog();
    // The later one is awaited first: the order of waiting must not matter to tasks that share one
    // request.
    EXPECT_EQ(test::awaitTask(std::move(second)).entries.size(), 1);
    EXPECT_EQ(test::awaitTask(std::move(first)).entries.size(), 1);
    EXPECT_EQ(manifestRequests(), 1);

    auto one = catalogClient().refreshCatalog();
    auto other = catalogClient().refreshCatalog();
    EXPECT_EQ(test::awaitTask(std::move(one)).value().successMessage(), QStringLiteral("Pro Shop is up-to-date!"));
    EXPECT_EQ(test::awaitTask(std::move(other)).value().successMessage(), QStringLiteral("Pro Shop is up-to-date!"));
    // One request from the two loads and one from the two refreshes.
    EXPECT_EQ(manifestRequests(), 2);
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop is up-to-date!"));
    EXPECT_EQ(manifestRequests(), 3) << "a finished refresh is not joined";
}

// A client closed while its refresh or load waits (the shop's page closed) is not touched when the
// answer comes: the refresh ends with a failure, the load with nothing, and nothing is stored.
TEST_F(ProfessionalTemplateCatalogClientTest, AClientClosedDuringARefreshEndsItWithoutTouchingTheClient) {
    publish({published(QStringLiteral("a"), QStringLiteral("Attendance")), published(QStringLiteral("b"), QStringLiteral("Behaviour"))});
    auto refreshing = catalogClient().refreshCatalog();
    // Destroys the client before the event loop has run, while the refresh still waits for the
    // manifest.
    client.reset();
    const auto refreshed = test::awaitTask(std::move(refreshing));
    ASSERT_TRUE(refreshed.isFailure());
    EXPECT_EQ(refreshed.error().message, QStringLiteral("The Pro Shop was closed before the refresh ended."));
    EXPECT_TRUE(storedText(ProfessionalTemplateCatalogClient::kManifestKey).isEmpty());

    // Uses a new client. Nothing was stored, so this load has to refresh and is waiting when its
    // client goes too.
    auto loading = catalogClient().loadCatalog();
    client.reset();
    EXPECT_TRUE(test::awaitTask(std::move(loading)).entries.isEmpty());
    // A third client runs to the end. It reports both packages as added, not updated, so the two
    // broken runs left no manifest behind.
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 2 added."));
}

TEST_F(ProfessionalTemplateCatalogClientTest, AManifestThatNeverAnswersFailsAfterTwentySeconds) {
    // Set before the refresh starts, so the very first request is received but never answered.
    backend.routes().holdRequests(testbackend::BackendCatalog::kRouteName);
    EXPECT_EQ(refreshStalledAt(QStringLiteral("manifest.json")), QStringLiteral("Unable to refresh the Pro Shop right now."));
}

TEST_F(ProfessionalTemplateCatalogClientTest, APackageThatStallsFailsAfterTwentySeconds) {
    auto [entry, bytes] = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    publish({{entry, bytes}});
    // Takes the place of the whole package that publish() has just served. The manifest is still
    // answered as usual, so the stall falls on the second request.
    backend.catalog().setStreamedFile(entry.assetPath, 1 << 20, 4096);
    EXPECT_EQ(refreshStalledAt(entry.assetPath), QStringLiteral("Unable to download Professional template \"Attendance\"."));
    // What had arrived of the package must not be left in the folder.
    EXPECT_TRUE(storedPackages().isEmpty());
}

TEST_F(ProfessionalTemplateCatalogClientTest, OversizedBodiesAndOtherOriginsAreRefused) {
    // One byte over the limit is enough for the manifest to be refused.
    backend.catalog().setStreamedFile(QStringLiteral("manifest.json"), Client::kMaxManifestBytes + 1);
    EXPECT_EQ(refreshMessage(), QStringLiteral("Unable to refresh the Pro Shop right now."));

    auto [entry, bytes] = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    const QString refused = QStringLiteral("Unable to download Professional template \"Attendance\".");
    struct Case {
        const char* what;
        // Runs for each case after the good package has been put back under its path. It may
        // change the shared entry, and what it changes there stays for the cases that follow.
        std::function<void()> serve;
        QString message;
    };
    // The order of the cases matters. The second moves the entry's path to another host, and the
    // third sets it back for those after it. Only the last succeeds, and its "1 added" also shows
    // that no case before it stored the entry.
    const std::vector<Case> cases{
        {"a package over 64 MiB",
         [&] { backend.catalog().setStreamedFile(entry.assetPath, Client::kMaxPackageBytes + 1); }, refused},
        {"a package on another host",
         [&] { entry.assetPath = QStringLiteral("https://example.com/a.kfrm"); }, refused},
        {"a redirect away",
         [&] {
             entry.assetPath = QStringLiteral("packs/a.kfrm");
             backend.catalog().setRedirect(entry.assetPath, "https://example.com/a.kfrm");
         },
         refused},
        {"a 404", [&] { backend.catalog().removeFile(entry.assetPath); },
         QStringLiteral("Professional template \"Attendance\" is no longer available on the server.")},
        {"a redirect within the worker",
         [&] {
             // A redirect that stays under the worker's address is followed, unlike the one to
             // another host above.
             backend.catalog().setFile(QStringLiteral("moved/a.kfrm"), bytes);
             backend.catalog().setRedirect(entry.assetPath, "/catalog/moved/a.kfrm");
         },
         QStringLiteral("Pro Shop refreshed: 1 added.")},
    };
    for (const Case& c : cases) {
        backend.catalog().setFile(QStringLiteral("packs/a.kfrm"), bytes);
        c.serve();
        // Published after serve(), which may have changed the entry's path.
        publishManifest({entry});
        EXPECT_EQ(refreshMessage(), c.message) << c.what;
    }
    for (const testbackend::HttpRequest& request : backend.routes().everyRequest())
        EXPECT_TRUE(request.path.startsWith(QStringLiteral("/catalog/"))) << request.path.toStdString();
}

TEST_F(ProfessionalTemplateCatalogClientTest, ACachedPathOutsideTheArchivesFolderCountsAsNotStored) {
    const auto a = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    publish({a});
    ASSERT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 added."));
    QFile outside(QDir(appData).filePath(QStringLiteral("outside.kfrm")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    // The right bytes for the entry's hash, so only the place of the file can be the reason for
    // refusing it.
    outside.write(a.second);
    outside.close();
    Json manifest = Json::parse(storedText(Client::kManifestKey).toStdString());
    // Begins like a proper path and then climbs three folders, which ends at outside.kfrm in the
    // data folder.
    manifest["entries"][0]["assetPath"] = "template_catalog/professional/archives/../../../outside.kfrm";
    ASSERT_TRUE(layer->appSettings().write(Client::kManifestKey, SettingValue::ofText(dumpJson(manifest))).isSuccess());

    const TemplateCatalogEntry cached = loaded().entries.value(0);
    EXPECT_TRUE(catalogClient().loadArchiveBytes(cached).isFailure());
    // The entry counts as updated because its cached path is not the one made from its hash. The
    // refresh sets that path right again.
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 updated."));
    EXPECT_EQ(loaded().entries.value(0).assetPath, *professionalTemplateCatalogArchivePath(a.first.archiveSha256));
}

// Once a refresh has ended with nothing left to do, the next one takes the stored files and
// manifest as they are unless something changed them; each change gives what a full check gives.
struct SettledChange {
    const char* name;
    // A fatal assertion in here leaves only this function: the test itself goes on with the
    // refresh.
    std::function<void()> change;
    QString message;
    // The package requests that the refresh after the change should make, over all three packages.
    int packagesFetched;
};

TEST_F(ProfessionalTemplateCatalogClientTest, AfterASettledRefreshEachChangeGivesWhatTheFullCheckGives) {
    const auto a = published(QStringLiteral("a"), QStringLiteral("Attendance"));
    const auto b = published(QStringLiteral("b"), QStringLiteral("Behaviour"));
    const auto c = published(QStringLiteral("c"), QStringLiteral("Conduct"));
    const QString stray = QDir(appData).filePath(Client::kArchivesFolder + QStringLiteral("/stray.kfrm"));
    const QString upToDate = QStringLiteral("Pro Shop is up-to-date!");
    // Another catalog version with the same entries is no update. Without the cached manifest both
    // entries count as added and are fetched again, although their files are still in the folder.
    const std::vector<SettledChange> cases = {
        {"nothing", [] {}, upToDate, 0},
        {"a package truncated", [&] { ASSERT_TRUE(QFile::resize(storedPackage(a.second), 10)); },
         QStringLiteral("Pro Shop refreshed: 1 updated."), 1},
        {"a package removed", [&] { ASSERT_TRUE(QFile::remove(storedPackage(b.second))); },
         QStringLiteral("Pro Shop refreshed: 1 updated."), 1},
        {"a package's time set back", [&] {
             const std::filesystem::path stored(storedPackage(a.second).toStdU16String());
             // Only the time differs and the bytes are still right, so the refresh must end
             // without a download.
             std::filesystem::last_write_time(stored, std::filesystem::last_write_time(stored) - std::chrono::hours(1));
         }, upToDate, 0},
        {"a stray file added", [&] {
             // The name is in the packages' folder but belongs to no entry, so the refresh after
             // it has to remove the file and still report nothing new.
             QFile file(stray);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
         }, upToDate, 0},
        {"an entry added on the worker", [&] { publish({a, b, c}); }, QStringLiteral("Pro Shop refreshed: 1 added."), 1},
        {"another catalog version on the worker", [&] { publish({a, b}, 4); }, upToDate, 0},
        {"the cached manifest removed", [&] {
             ASSERT_TRUE(layer->appSettings().remove(Client::kManifestKey).isSuccess());
         }, QStringLiteral("Pro Shop refreshed: 2 added."), 2},
    };
    // Right after the refresh that stored the packages, and after an unchanged one.
    for (const int unchangedBefore : {0, 1})
    for (const SettledChange& settledCase : cases) {
        SCOPED_TRACE(std::string(settledCase.name) + (unchangedBefore ? ", after an unchanged refresh" : ""));
        // Each round begins with a new client and without manifest, cache info or packages, so a
        // change made in one round does not reach the next. The backend alone goes on, with its
        // request counts.
        client.reset();
        ASSERT_TRUE(layer->appSettings().remove(Client::kManifestKey).isSuccess());
        ASSERT_TRUE(layer->appSettings().remove(Client::kCacheInfoKey).isSuccess());
        ASSERT_TRUE(QDir(QDir(appData).filePath(Client::kArchivesFolder)).removeRecursively());
        // Also puts the worker back to two entries and version 3 after the rounds that changed its
        // catalog.
        publish({a, b});
        ASSERT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 2 added."));
        for (int n = 0; n < unchangedBefore; ++n) ASSERT_EQ(refreshMessage(), upToDate);
        // The backend counts over all rounds, so each round compares differences and not totals.
        const int fetchedBefore = packageRequests(QStringLiteral("a")) + packageRequests(QStringLiteral("b")) +
                                  packageRequests(QStringLiteral("c"));
        const int manifestsBefore = manifestRequests();

        settledCase.change();
        // Moves time after the change, so that the moment checked below can come only from the
        // refresh that follows.
        clock.advanceMilliseconds(60'000);
        EXPECT_EQ(refreshMessage(), settledCase.message);
        const int fetched = packageRequests(QStringLiteral("a")) + packageRequests(QStringLiteral("b")) +
                            packageRequests(QStringLiteral("c")) - fetchedBefore;
        EXPECT_EQ(fetched, settledCase.packagesFetched);
        EXPECT_EQ(manifestRequests(), manifestsBefore + 1) << "one manifest request a refresh";
        EXPECT_EQ(catalogClient().loadCacheInfo().lastRefreshedAt, clock.now()) << "the moment is recorded";
        EXPECT_FALSE(QFile::exists(stray));
        // loadArchiveBytes hashes the file it reads, so a success for each entry shows that the
        // stored packages are whole and not just present.
        for (const TemplateCatalogEntry& entry : loaded().entries)
            EXPECT_TRUE(catalogClient().loadArchiveBytes(entry).isSuccess()) << entry.id.toStdString();
        clock.advanceMilliseconds(60'000);
        // Whatever the change was, one refresh must be enough to deal with it: the next has
        // nothing to do and, as the count below shows, fetches no further package.
        EXPECT_EQ(refreshMessage(), upToDate) << "and settled again";
        EXPECT_EQ(packageRequests(QStringLiteral("a")) + packageRequests(QStringLiteral("b")) +
                      packageRequests(QStringLiteral("c")) - fetchedBefore,
                  settledCase.packagesFetched);
    }
}

}  // namespace
}  // namespace professional_template_catalog_client_test
}  // namespace sk
