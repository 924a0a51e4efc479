/*
 * Checks how the shell chooses between a stored school logo and the built-in mark. The first test
 * calls resolveSchoolLogoPicture as a plain function over hand-made async values for the logo and
 * its bytes. The second runs the same choice through a live feed on a provider container, where
 * results arrive through the event loop, so it waits with spinUntil before it looks.
 */
#include "state/shell/school_logo_picture.h"

#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"

#include <gtest/gtest.h>

namespace sk {
namespace school_logo_picture_test {
namespace {

using Logo = AsyncValue<std::optional<SchoolLogo>>;
using Bytes = AsyncValue<std::optional<QByteArray>>;
using Kind = SchoolLogoPicture::Kind;

// Passing QString() here gives an optional that holds an empty string, not nullopt, so that case
// covers a hash that is present but blank.
SchoolLogo logoWith(std::optional<QString> sha256) {
    SchoolLogo logo;
    logo.imageSha256 = std::move(sha256);
    return logo;
}

TEST(SchoolLogoPictureTest, TheStoredPictureShowsOnceItsBytesAreThereAndTheBuiltInMarkOtherwise) {
    const QByteArray png = QByteArrayLiteral("png bytes");
    struct Case {
        const char* what;
        Logo logo;
        Bytes bytes;
        SchoolLogoPicture picture;
    };
    // Rows ending in {} expect a default picture. Loading is reported only when the logo names a
    // picture whose bytes are still on their way; a logo that is itself loading gives the default.
    const Case cases[] = {
        {"the logo still loading", Logo::loading(), Bytes::data(png), {}},
        {"the logo failed", Logo::error("no box"), Bytes::data(png), {}},
        {"no logo", Logo::data(std::nullopt), Bytes::data(png), {}},
        {"a logo without a picture", Logo::data(logoWith(QString())), Bytes::data(png), {}},
        {"its bytes loading", Logo::data(logoWith("abc")), Bytes::loading(), {Kind::loading, {}}},
        {"its bytes failed", Logo::data(logoWith("abc")), Bytes::error("gone"), {}},
        {"its bytes missing", Logo::data(logoWith("abc")), Bytes::data(std::nullopt), {}},
        {"its bytes empty", Logo::data(logoWith("abc")), Bytes::data(QByteArray()), {}},
        {"its bytes read", Logo::data(logoWith("abc")), Bytes::data(png), {Kind::stored, png}},
    };
    for (const Case& c : cases) EXPECT_EQ(resolveSchoolLogoPicture(c.logo, c.bytes), c.picture) << c.what;
}

class SchoolLogoPictureFeedTest : public test::ProviderGraphFixture {};

TEST_F(SchoolLogoPictureFeedTest, TheFeedFollowsTheStoredLogoAndItsPicture) {
    SchoolLogoPictureFeed feed(*container);
    // Waits until the logo provider has answered, so that builtIn below means there is no logo
    // rather than not yet known.
    ASSERT_TRUE(spinUntil([&] { return container->read(schoolLogoProvider).value().hasData(); }));
    EXPECT_EQ(feed.picture().state().kind, Kind::builtIn);

    // The blob goes in first because the logo refers to its picture by the hash that storing
    // returns.
    auto blob = container->read(attachmentServiceProvider).storeBlob(QByteArrayLiteral("logo pixels"), "image/png");
    ASSERT_TRUE(blob.isSuccess());
    ASSERT_TRUE(layer->schoolLogo().update(logoWith(blob.value().sha256)).isSuccess());
    ASSERT_TRUE(spinUntil([&] { return feed.picture().state().kind == Kind::stored; }));
    EXPECT_EQ(feed.picture().state().bytes, QByteArrayLiteral("logo pixels"));

    ASSERT_TRUE(layer->schoolLogo().clear().isSuccess());
    EXPECT_TRUE(spinUntil([&] { return feed.picture().state().kind == Kind::builtIn; }));
}

}  // namespace
}  // namespace school_logo_picture_test
}  // namespace sk
