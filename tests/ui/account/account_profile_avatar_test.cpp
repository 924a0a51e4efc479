#include "ui/account/account_profile_avatar.h"

#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "support/solid_png.h"
#include "test-backend/test_backend.h"
#include "ui/account/remote_image_source.h"
#include "ui/account/stored_picture_source.h"
#include "ui/installed_theme.h"

#include <QImage>
#include <QTest>

#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

#include <map>

namespace sk {
namespace account_profile_avatar_test {
namespace {

using Content = AccountProfileAvatar::Content;

using test::solidPng;

// Stored pictures the test puts in, counting every read.
class TestStoredPictures final : public StoredPictureSource {
public:
    AsyncValue<std::optional<QByteArray>> bytes(const QString& sha256) override {
        // Counted before the lookup, so a read that finds nothing counts too. An unknown key gives
        // finished data without bytes, which differs from a value still loading.
        ++reads;
        const auto found = values.find(sha256);
        return found == values.end() ? AsyncValue<std::optional<QByteArray>>::data(std::nullopt) : found->second;
    }
    std::shared_ptr<void> watch(const QString& sha256, std::function<void()> changed) override {
        watched.push_back(sha256);
        // One callback is kept: a later watch replaces it, and dropping the returned token does
        // not remove it. set() therefore calls the newest watcher, whichever key was set.
        onChange = std::move(changed);
        return std::make_shared<int>(0);
    }
    void set(const QString& sha256, AsyncValue<std::optional<QByteArray>> value) {
        // Stored before the callback runs, so that a watcher reading again from inside it gets the
        // new value.
        values.insert_or_assign(sha256, std::move(value));
        if (onChange) onChange();
    }

    std::map<QString, AsyncValue<std::optional<QByteArray>>> values;
    int reads = 0;
    QStringList watched;
    std::function<void()> onChange;
};

// Online pictures answered ahead by address; an address without an answer stays loading.
class ScriptedRemoteImages final : public RemoteImageSource {
public:
    QCoro::Task<QImage> load(QUrl address) override {
        asked.append(address.toString());
        const auto found = answers.find(address.toString());
        // Waits for a signal that does not come while the source lives, which keeps the task
        // unfinished and the avatar loading.
        if (found == answers.end()) co_await qCoro(&never, &QObject::destroyed);
        co_return found == answers.end() ? QImage() : found->second;
    }
    std::map<QString, QImage> answers;
    QStringList asked;
    QObject never;
};

// 64 characters, the length of a SHA-256 written in hexadecimal.
const QString kSha = QString(64, 'a');
const QString kUrl = QStringLiteral("https://foto.example.test/guru.png");

class AccountProfileAvatarTest : public ::testing::Test {
protected:
    std::unique_ptr<AccountProfileAvatar> avatar(AccountProfileAvatarLook look, double radius = 32) {
        auto made = std::make_unique<AccountProfileAvatar>(radius, stored, remote);
        made->setLook(std::move(look));
        // Runs the pending events once, so that work the new look left to the event loop can
        // finish before the test reads the content.
        QCoreApplication::processEvents();
        return made;
    }

    TestStoredPictures stored;
    ScriptedRemoteImages remote;
};

TEST_F(AccountProfileAvatarTest, IsASquareOfTwiceTheRadiusWithCornersOf15) {
    const auto shown = avatar({.fallbackIcon = "person"});
    EXPECT_EQ(shown->size(), QSize(64, 64));
    EXPECT_EQ(AccountProfileAvatar::kCornerRadius, 15);
    EXPECT_EQ(shown->content(), Content::icon);
    const test::InstalledTheme theme(false);
    QImage shot(shown->size(), QImage::Format_ARGB32_Premultiplied);
    // Starting from full transparency, and rendering without the window background, any alpha
    // above 0 is paint of the avatar itself.
    shot.fill(Qt::transparent);
    shown->render(&shot, {}, {}, QWidget::DrawChildren);
    // Not a circle: the square's edge is painted right up to the rounded corners.
    EXPECT_NE(shot.pixelColor(32, 0).alpha(), 0);
    // Tells a rounded square from a circle: at x = 15 a circle of radius 32 would begin only near
    // y = 5, so a painted pixel at y = 2 lies outside it.
    EXPECT_NE(shot.pixelColor(15, 2).alpha(), 0);
    EXPECT_EQ(shot.pixelColor(0, 0).alpha(), 0) << "the corner is rounded";
}

TEST_F(AccountProfileAvatarTest, ShowsTheFirstContentThatApplies) {
    // Each source has a colour of its own (red for picked bytes, blue for the address, green for
    // the store), so one pixel tells which of them was shown.
    remote.answers[kUrl] = QImage::fromData(solidPng(Qt::blue));
    stored.set(kSha, AsyncValue<std::optional<QByteArray>>::data(solidPng(Qt::green)));
    struct Row {
        const char* name;
        AccountProfileAvatarLook look;
        Content content;
        QColor colour;  // of the picture shown, when one is
    };
    // Picked bytes that are empty still count as picked: they give the spinner or the icon and do
    // not fall back to the green stored picture, although the key is set. A blank address, in
    // contrast, counts as none.
    const std::vector<Row> rows = {
        {"picked bytes over an address", {.imageSha256 = kSha, .imageBytes = solidPng(Qt::red), .onlineImageUrl = kUrl},
         Content::picture, Qt::red},
        {"the address over the stored picture", {.imageSha256 = kSha, .onlineImageUrl = kUrl}, Content::picture, Qt::blue},
        {"empty bytes while loading", {.imageSha256 = kSha, .imageBytes = QByteArray(), .isLoading = true},
         Content::spinner, {}},
        {"empty bytes", {.imageSha256 = kSha, .imageBytes = QByteArray()}, Content::icon, {}},
        {"a blank address falls to the stored picture", {.imageSha256 = kSha, .onlineImageUrl = "   "}, Content::picture,
         Qt::green},
        {"no picture at all", {}, Content::icon, {}},
    };
    for (const Row& row : rows) {
        const auto shown = avatar(row.look);
        EXPECT_EQ(shown->content(), row.content) << row.name;
        if (row.content == Content::picture) EXPECT_EQ(shown->picture().pixelColor(5, 5), row.colour) << row.name;
    }
}

TEST_F(AccountProfileAvatarTest, AnAddressNeverReadsTheStoredBytes) {
    remote.answers[kUrl] = QImage::fromData(solidPng(Qt::blue));
    const auto shown = avatar({.imageSha256 = kSha, .onlineImageUrl = kUrl});
    // The key is set as well, so this shows that the address rules the store out altogether: it is
    // neither read nor watched.
    EXPECT_EQ(stored.reads, 0);
    EXPECT_TRUE(stored.watched.isEmpty());
    EXPECT_EQ(remote.asked, QStringList{kUrl});
}

TEST_F(AccountProfileAvatarTest, TheOnlinePictureShowsTheSpinnerWhileItLoadsAndTheIconWhenItFails) {
    // No answer is prepared for this address, so its load stays unfinished.
    const auto loading = avatar({.onlineImageUrl = "https://foto.example.test/slow.png"});
    EXPECT_EQ(loading->content(), Content::spinner);
    // A null image is how the source reports a failed load, and the avatar must not take it for a
    // picture.
    remote.answers["https://foto.example.test/broken.png"] = QImage();
    const auto failed = avatar({.onlineImageUrl = "https://foto.example.test/broken.png"});
    EXPECT_EQ(failed->content(), Content::icon);
}

TEST_F(AccountProfileAvatarTest, TheStoredPictureFollowsItsBytes) {
    stored.set(kSha, AsyncValue<std::optional<QByteArray>>::loading());
    const auto shown = avatar({.imageSha256 = kSha});
    EXPECT_EQ(shown->content(), Content::spinner);
    // The avatar is told from inside set(), so the new content is expected at once, with no turn
    // of the event loop between.
    stored.set(kSha, AsyncValue<std::optional<QByteArray>>::data(solidPng(Qt::green)));
    EXPECT_EQ(shown->content(), Content::picture);
    stored.set(kSha, AsyncValue<std::optional<QByteArray>>::error("unreadable"));
    EXPECT_EQ(shown->content(), Content::icon);
    // Bytes that were read well but cannot be decoded end in the icon, just as a failed read does.
    stored.set(kSha, AsyncValue<std::optional<QByteArray>>::data(QByteArray("not a picture")));
    EXPECT_EQ(shown->content(), Content::icon);
}

TEST_F(AccountProfileAvatarTest, OnlyATappableAvatarTakesTheFocusAndClicks) {
    const auto shown = avatar({.tooltip = "Edit profile picture"});
    EXPECT_EQ(shown->toolTip(), "Edit profile picture");
    EXPECT_EQ(shown->focusPolicy(), Qt::NoFocus);
    int taps = 0;
    QObject::connect(shown.get(), &QAbstractButton::clicked, [&] { ++taps; });
    // The tooltip alone left the avatar out of the focus order; being tappable is what brings in
    // both the focus and the click.
    shown->setTappable(true);
    EXPECT_EQ(shown->focusPolicy(), Qt::StrongFocus);
    QTest::mouseClick(shown.get(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

// The network source against the local test backend: only what is safe to fetch is shown.
class NetworkRemoteImageSourceTest : public ::testing::Test {
protected:
    NetworkRemoteImageSourceTest() {
        EXPECT_TRUE(backend.start());
        backend.routes().add("picture", "GET", "/pictures/guru.png", [](const testbackend::HttpRequest&) {
            return std::optional(testbackend::HttpResponse::text(200, solidPng(Qt::blue), "image/png"));
        });
        backend.routes().add("picture.redirect.same", "GET", "/pictures/moved.png", [](const testbackend::HttpRequest&) {
            return std::optional(testbackend::HttpResponse::redirect("/pictures/guru.png"));
        });
        backend.routes().add("picture.redirect.away", "GET", "/pictures/away.png", [this](const testbackend::HttpRequest&) {
            // localhost names the same computer, but another origin than 127.0.0.1.
            QUrl elsewhere(backend.url());
            // Only the host changes. Scheme and port still lead to this backend, so a redirect
            // that was followed would show up in the count of the "picture" route.
            elsewhere.setHost("localhost");
            elsewhere.setPath("/pictures/guru.png");
            return std::optional(testbackend::HttpResponse::redirect(elsewhere.toEncoded()));
        });
        backend.routes().add("picture.huge", "GET", "/pictures/huge.png", [](const testbackend::HttpRequest&) {
            auto body = std::make_shared<testbackend::StreamedBody>();
            // Just 1024 bytes over the limit. The body is made piece by piece as it is asked for,
            // so the backend need not hold it whole.
            body->length = NetworkRemoteImageSource::kMaxPictureBytes + 1024;
            body->bytesAt = [](std::int64_t, std::int64_t count) { return QByteArray(int(count), 'x'); };
            testbackend::HttpResponse response;
            response.headers = {{"Content-Type", "image/png"}};
            response.stream = body;
            return std::optional(response);
        });
    }

    QImage load(const QUrl& address) {
        std::optional<QImage> got;
        // The lambda captures nothing, because the closure is a temporary that is gone while the
        // coroutine may still be waiting. What it needs comes in as parameters, which the
        // coroutine keeps; the two references point to objects that outlive the wait below.
        [](NetworkRemoteImageSource& images, QUrl url, std::optional<QImage>& into) -> QCoro::Task<void> {
            into = co_await images.load(std::move(url));
        }(source, address, got);
        // Runs the event loop, which the network replies need, for up to 5 seconds. If no answer
        // comes the check fails and a null image is given.
        EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 5000));
        return got.value_or(QImage());
    }
    QUrl at(const QString& path) const {
        QUrl address(backend.url());
        address.setPath(path);
        return address;
    }

    testbackend::TestBackend backend;
    // The order of these members matters: the timers are built on the clock and the source on the
    // timers, and they are destroyed the other way round.
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    NetworkRemoteImageSource source{timers};
};

TEST_F(NetworkRemoteImageSourceTest, LoadsAPictureFromLoopbackAndWithinItsOrigin) {
    EXPECT_EQ(load(at("/pictures/guru.png")).pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_EQ(load(at("/pictures/moved.png")).pixelColor(3, 3), QColor(Qt::blue));
}

TEST_F(NetworkRemoteImageSourceTest, RefusesPlainHttpElsewhereARedirectAwayAndAnOversizedPicture) {
    EXPECT_TRUE(load(QUrl("http://foto.example.test/guru.png")).isNull());
    EXPECT_TRUE(load(at("/pictures/away.png")).isNull());
    // Means something only while nothing earlier in this test fetches /pictures/guru.png from the
    // backend itself.
    EXPECT_EQ(backend.routes().requestCount("picture"), 0) << "the redirect away was not followed";
    EXPECT_TRUE(load(at("/pictures/huge.png")).isNull());
    // No route was added for this path, so this is the case of a picture that the server does not
    // have.
    EXPECT_TRUE(load(at("/pictures/none.png")).isNull());
}

}  // namespace
}  // namespace account_profile_avatar_test
}  // namespace sk
