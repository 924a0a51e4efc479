/*
 * Checks how a backend user record becomes an AuthAccount, and how provider labels and account
 * website addresses are built. Each table row seeds a user with its own metadata and identities,
 * signs in, fetches the user through the client and compares the account made by fromUser. The
 * rows therefore cover the client's reading of the record as well as the rules for choosing among
 * its sources. The later tests need no backend and call the value functions directly.
 */
#include "application/account/auth_account.h"

#include "application/account/hosted_backend_fixture.h"
#include "application/account/quennet_account_website.h"

#include <gtest/gtest.h>

namespace sk {
namespace auth_account_test {
namespace {

// The JSON is kept as text and parsed in the test. Rows may stop early: the optional fields left
// out are empty, which means that none is expected.
struct AccountCase {
    const char* name;
    const char* appMetadata;
    // Password hints are read here too. A false has_password in the app metadata does not settle
    // the matter: passwordLinked set to true here still adds email.
    const char* userMetadata;
    const char* identities;
    // Trimmed and lowered, so " Google " becomes google. With no provider named anywhere it is
    // email.
    QString primary;
    // Order counts and repeats are dropped: the app metadata's list comes first, then the
    // identities, then a primary not yet named. With google and email listed, identities email,
    // GitHub and google, and primary apple, the result is google, email, github, apple. A primary
    // that is already present keeps its place.
    QStringList linked;
    // Lowered to its normal form, so ABC_1234 is read as abc_1234; a malformed id such as ab_1234
    // gives none, not an error.
    std::optional<QString> publicUserId;
    // Sources are tried in this order: the primary provider's identity, another linked identity,
    // the user metadata, the app metadata. An address that starts with two slashes gets https,
    // while ftp addresses and numbers are passed over. Nested objects are searched two levels
    // down: a.b.photoURL is found, a.b.c.photoURL is not.
    std::optional<QString> photo;
    // An offset is converted, so 22:05 at +08:00 is expected as 14:05 UTC, with milliseconds
    // written out. Text that is no date gives none.
    std::optional<QString> pendingDeletion;  // ISO-8601 in UTC
};
void PrintTo(const AccountCase& row, std::ostream* out) { *out << row.name; }

class AuthAccountTest : public test::HostedBackendFixture, public ::testing::WithParamInterface<AccountCase> {};

// The user is made at the test backend and read back as the client reads it after a sign-in.
TEST_P(AuthAccountTest, ReadsTheBackendsUserRecord) {
    const AccountCase& row = GetParam();
    backend.auth().addUser({.email = "rekod@sekolah.test",
                            .password = "kata-laluan-3",
                            .appMetadata = Json::parse(row.appMetadata),
                            .userMetadata = Json::parse(row.userMetadata),
                            .identities = Json::parse(row.identities)});
    // fetchUser reads the signed-in user, so the sign-in has to come first. It works by password
    // even for rows that name only other providers.
    test::awaitOrThrow(client->signInWithPassword("rekod@sekolah.test", "kata-laluan-3"));

    const AuthAccount account = AuthAccount::fromUser(test::awaitOrThrow(client->fetchUser()));

    EXPECT_TRUE(account.isSignedIn());
    EXPECT_EQ(account.email, "rekod@sekolah.test");
    EXPECT_TRUE(account.emailConfirmed);
    EXPECT_EQ(account.primaryProvider, row.primary);
    EXPECT_EQ(account.linkedProviders, row.linked);
    EXPECT_EQ(account.publicUserId, row.publicUserId);
    EXPECT_EQ(account.onlineProfilePhotoUrl, row.photo);
    // Comparing presence first makes a row fail when a date turns up where none is expected; the
    // comparison below runs only if both sides have one.
    EXPECT_EQ(account.pendingDeletionAt.has_value(), row.pendingDeletion.has_value());
    if (row.pendingDeletion && account.pendingDeletionAt) {
        EXPECT_EQ(account.pendingDeletionAt->toIso8601(), *row.pendingDeletion);
    }
}

// The email identity stands first, so taking the first picture instead of the primary's would give
// email.png and fail the row.
const char* const kGooglePhotos = R"([
    {"provider":"email","identity_data":{"picture":"https://photos.example/email.png"}},
    {"provider":"google","identity_data":{"picture":"https://photos.example/google.png"}}])";

// The photo rows put a different file name in each source, so a failure shows which source was
// taken. The names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuthAccountTest,
    ::testing::Values(
        AccountCase{"NoProvidersAnywhereGivesEmail", "{}", "{}", "[]", "email", {"email"}},
        AccountCase{"APrimaryWithSpacesIsNormalised", R"({"provider":" Google "})", "{}", "[]", "google", {"google"}},
        AccountCase{"RepeatsAppearOnceAndANewPrimaryComesLast",
                    R"({"provider":"apple","providers":["google","email"]})", "{}",
                    R"([{"provider":"email"},{"provider":"GitHub"},{"provider":"google"}])", "apple",
                    {"google", "email", "github", "apple"}},
        AccountCase{"AUserHintYesAddsEmail", R"({"provider":"google","providers":["google"]})",
                    R"({"has_password":"yes"})", R"([{"provider":"google"}])", "google", {"google", "email"}},
        AccountCase{"AFalseAppHintLetsTheUserHintDecide", R"({"provider":"google","has_password":false})",
                    R"({"passwordLinked":true})", R"([{"provider":"google"}])", "google", {"google", "email"}},
        AccountCase{"APublicIdIsInItsNormalForm", "{}", R"({"user_id":"ABC_1234"})", "[]", "email", {"email"},
                    QString("abc_1234")},
        AccountCase{"AMalformedPublicIdIsNone", "{}", R"({"user_id":"ab_1234"})", "[]", "email", {"email"}},
        AccountCase{"APhotoFromTwoSlashesIsHttps", "{}", R"({"avatar_url":"//cdn.example/p.png"})", "[]", "email",
                    {"email"}, std::nullopt, QString("https://cdn.example/p.png")},
        AccountCase{"FtpAndNumbersAreNoPhotos", "{}", R"({"picture":"ftp://cdn.example/p.png","avatarUrl":5})", "[]",
                    "email", {"email"}},
        AccountCase{"APhotoTwoLevelsDownIsFound", "{}", R"({"a":{"b":{"photoURL":"https://cdn.example/2.png"}}})", "[]",
                    "email", {"email"}, std::nullopt, QString("https://cdn.example/2.png")},
        AccountCase{"APhotoThreeLevelsDownIsNot", "{}", R"({"a":{"b":{"c":{"photoURL":"https://cdn.example/3.png"}}}})",
                    "[]", "email", {"email"}},
        AccountCase{"ThePrimarysIdentityWins", R"({"provider":"google","picture":"https://photos.example/app.png"})",
                    R"({"picture":"https://photos.example/user.png"})", kGooglePhotos, "google", {"email", "google"},
                    std::nullopt, QString("https://photos.example/google.png")},
        AccountCase{"ALinkedIdentityWinsOverTheUserMetadata",
                    R"({"provider":"apple","picture":"https://photos.example/app.png"})",
                    R"({"picture":"https://photos.example/user.png"})",
                    R"([{"provider":"apple","identity_data":{}},{"provider":"google","identity_data":{"image":"https://photos.example/google.png"}}])",
                    "apple", {"apple", "google"}, std::nullopt, QString("https://photos.example/google.png")},
        AccountCase{"TheAppMetadataComesLast", R"({"provider":"email","picture":"https://photos.example/app.png"})", "{}",
                    R"([{"provider":"email","identity_data":{}}])", "email", {"email"}, std::nullopt,
                    QString("https://photos.example/app.png")},
        AccountCase{"APendingDeletionIsReadInUtc", "{}", R"({"pending_deletion_at":"2025-03-04T22:05:00+08:00"})", "[]",
                    "email", {"email"}, std::nullopt, std::nullopt, QString("2025-03-04T14:05:00.000Z")},
        AccountCase{"APendingDeletionThatIsNoDateIsNone", "{}", R"({"pending_deletion_at":"soon"})", "[]", "email",
                    {"email"}}),
    [](const ::testing::TestParamInfo<AccountCase>& row) { return std::string(row.param.name); });

// No public id is demanded here although there is none: that demand applies only to someone signed
// in.
TEST(AuthAccountValueTest, TheSignedOutAccountHasNothing) {
    const AuthAccount signedOut;
    EXPECT_FALSE(signedOut.isSignedIn());
    EXPECT_FALSE(signedOut.requiresPublicUserId());
    EXPECT_FALSE(signedOut.supportsPasswordCredentials());
    EXPECT_EQ(signedOut.primaryProviderLabel(), std::nullopt);
}

// Underscores separate words, each gets a capital, and empty parts vanish, so __x__y becomes X Y.
// GitHub is an exception, as the general rule would give Github.
TEST(AuthAccountValueTest, ProvidersHaveDisplayNames) {
    const QList<QPair<QString, QString>> names = {{"email", "Email"},
                                                  {"google", "Google"},
                                                  {"apple", "Apple"},
                                                  {"github", "GitHub"},
                                                  {"azure_ad", "Azure Ad"},
                                                  {"microsoft_azure_ad", "Microsoft Azure Ad"},
                                                  {"__x__y", "X Y"}};
    for (const auto& [provider, label] : names) EXPECT_EQ(providerDisplayName(provider), label) << provider.toStdString();
    EXPECT_EQ(providerDisplayName(std::nullopt), std::nullopt);
}

TEST(QuennetAccountWebsiteTest, PagesLieUnderTheOriginWithTheirReturnPath) {
    // The origin ends in a slash, and the expected addresses show that joining the path must not
    // double it.
    const QString origin = "https://akaun.quennet.example/";
    EXPECT_EQ(buildQuennetAccountWebsiteUri(origin, QuennetAccountWebsitePage::profile).toString(),
              "https://akaun.quennet.example/apps/quennet/profile.html");
    EXPECT_EQ(buildQuennetAccountWebsiteUri(origin, QuennetAccountWebsitePage::login, QString("/apps/quennet/profile.html"))
                  .toString(),
              "https://akaun.quennet.example/apps/quennet/login.html?next=/apps/quennet/profile.html");
    // A return path of spaces counts as none, so no next parameter is added.
    EXPECT_EQ(buildQuennetAccountWebsiteUri(origin, QuennetAccountWebsitePage::resetPassword, QString("   ")).toString(),
              "https://akaun.quennet.example/apps/quennet/reset-password.html");
    EXPECT_EQ(toText(QuennetAccountWebsitePage::signup), "QuennetAccountWebsitePage.signup");

    QList<QUrl> opened;
    // The opener records the address it receives, so the test needs no browser. Its answer is
    // passed back as the result.
    EXPECT_TRUE(openQuennetAccountWebsite([&](const QUrl& url) { opened.append(url); return true; }, origin,
                                          QuennetAccountWebsitePage::account));
    EXPECT_EQ(opened, QList<QUrl>({QUrl("https://akaun.quennet.example/apps/quennet/account.html")}));
    EXPECT_FALSE(openQuennetAccountWebsite([](const QUrl&) { return true; }, "", QuennetAccountWebsitePage::account));
}

}  // namespace
}  // namespace auth_account_test
}  // namespace sk
