/*
 * Builds an account from the loosely shaped JSON that the hosted backend keeps about a user, and
 * supplies the provider labels shown for it. Sign-in providers are gathered first from the app
 * metadata, the identities and password hints; the primary provider is settled next, and both then
 * steer the search for a profile photo. Metadata keys are compared in a reduced form, so that
 * different spellings of one key match. Members that are missing or of an unexpected kind are
 * mostly skipped or replaced by a default, so a sparse user still gives an account.
 */
#include "application/account/auth_account.h"

#include "application/account/account_user_id.h"

#include <QUrl>


namespace sk {
namespace {

using KeySet = QStringList;

// Entries must be written as normalizedMetadataKey leaves a key, in small letters and digits only;
// "has_password" in this list would never match.
const KeySet kAppPasswordKeys = {QStringLiteral("haspassword"), QStringLiteral("passwordlinked")};
const KeySet kUserPasswordKeys = {QStringLiteral("haspassword"), QStringLiteral("haspasswordcredentials"),
                                  QStringLiteral("passwordlinked")};
// The order of this list gives no priority: when a map holds several of these keys, the map's own
// order decides which is tried first.
const KeySet kPhotoKeys = {QStringLiteral("avatarurl"), QStringLiteral("picture"),  QStringLiteral("photourl"),
                           QStringLiteral("image"),     QStringLiteral("imageurl"), QStringLiteral("profileimageurl")};

// A JSON value's text form: a string as it is, null as "null", anything else as its JSON text.
QString accountValueText(const Json& value) {
    // Strings are handled before the JSON dump, which would put quotation marks around them.
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return QStringLiteral("null");
    return dumpJson(value);
}

// Trimmed, lower-cased, and only a to z and 0 to 9 left: has_password and hasPassword match.
QString normalizedMetadataKey(const std::string& key) {
    QString kept;
    for (const QChar c : QString::fromStdString(key).trimmed().toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) kept += c;
    return kept;
}

bool isAmong(const QString& key, const KeySet& keys) { return keys.contains(key); }

std::optional<QString> normalizedProvider(const Json& value) {
    const QString provider = accountValueText(value).trimmed().toLower();
    if (provider.isEmpty()) return std::nullopt;
    return provider;
}

// Skips duplicates and keeps the order of first appearance, which fromUser relies on when it falls
// back to the first provider.
void addProvider(QStringList& providers, const std::optional<QString>& provider) {
    if (provider && !providers.contains(*provider)) providers.append(*provider);
}

bool readBoolHint(const Json& map, const KeySet& keys) {
    if (!map.is_object() || map.empty()) return false;
    for (const auto& [key, value] : map.items()) {
        if (!isAmong(normalizedMetadataKey(key), keys)) continue;
        // A boolean under a matching key decides at once, even when false: with "has_password"
        // false and "password_linked" true the answer is no. Any other value can only say yes;
        // otherwise the search goes on. The number 1 counts as yes through its text form.
        if (value.is_boolean()) return value.get<bool>();
        const QString text = accountValueText(value).trimmed().toLower();
        if (text == u"true" || text == u"1" || text == u"yes") return true;
    }
    return false;
}

std::optional<QString> normalizedPhotoUrl(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    QString text = QString::fromStdString(value.get<std::string>()).trimmed();
    if (text.isEmpty()) return std::nullopt;
    // An address that begins with "//" leaves out the scheme and would fail the scheme test below,
    // so it is given https.
    if (text.startsWith(QStringLiteral("//"))) text.prepend(QStringLiteral("https:"));
    // Strict mode makes malformed addresses invalid instead of having QUrl repair them.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only web addresses are accepted, so a "file" or "data" address counts as no photo.
    if (!url.isValid() || (scheme != u"https" && scheme != u"http")) return std::nullopt;
    return url.toString();
}

std::optional<QString> photoUrlInMap(const Json& map, int depth = 0) {
    // The map itself is depth 0, so maps nested up to two levels below it are searched; the limit
    // bounds the recursion.
    if (!map.is_object() || depth > 2) return std::nullopt;
    // A map's own photo keys are all tried before its nested maps. A matching key with an unusable
    // value does not end the search.
    for (const auto& [key, value] : map.items())
        if (isAmong(normalizedMetadataKey(key), kPhotoKeys))
            if (std::optional<QString> url = normalizedPhotoUrl(value)) return url;
    // Enters nested objects under any key, not only the photo keys.
    for (const auto& [key, value] : map.items())
        if (value.is_object())
            if (std::optional<QString> url = photoUrlInMap(value, depth + 1)) return url;
    return std::nullopt;
}

Json identityData(const Json& identity) {
    // The member must be tested for first, because reading an absent key of a constant JSON object
    // is undefined in the JSON library. Null stands for no data, and photoUrlInMap finds nothing
    // in it.
    return identity.is_object() && identity.contains("identity_data") ? identity["identity_data"] : Json(nullptr);
}

std::optional<QString> identityProvider(const Json& identity) {
    if (!identity.is_object() || !identity.contains("provider")) return std::nullopt;
    return normalizedProvider(identity["provider"]);
}

// The search runs from the most specific source to the least: the primary provider's identity,
// those of the other linked providers, the user metadata, any identity at all and last the app
// metadata. The first usable address wins.
std::optional<QString> resolvePhotoUrl(const HostedUser& user, const std::optional<QString>& primary,
                                       const QStringList& providers) {
    const Json identities = user.identities.is_array() ? user.identities : Json::array();
    QStringList candidates;
    if (primary && !primary->isEmpty()) candidates.append(*primary);
    for (const QString& provider : providers)
        if (!candidates.contains(provider)) candidates.append(provider);
    for (const QString& candidate : candidates) {
        for (const Json& identity : identities) {
            // An identity without a readable provider equals no candidate and is passed over here.
            if (identityProvider(identity) != candidate) continue;
            if (std::optional<QString> url = photoUrlInMap(identityData(identity))) return url;
            // Only the first identity of each provider is tried in this round; a second one gets
            // its turn in the loop over all identities below.
            break;
        }
    }
    if (std::optional<QString> url = photoUrlInMap(user.userMetadata)) return url;
    // Reaches the identities passed over above, such as those that name no provider.
    for (const Json& identity : identities)
        if (std::optional<QString> url = photoUrlInMap(identityData(identity))) return url;
    return photoUrlInMap(user.appMetadata);
}

// Gives null both for a missing member and for metadata that is no object, so callers need only
// one test.
Json metadataMember(const Json& map, const char* key) {
    return map.is_object() && map.contains(key) ? map[key] : Json(nullptr);
}

}  // namespace

// The order of the steps matters: each source adds only providers not yet listed, and the first in
// the list may become the primary one.
AuthAccount AuthAccount::fromUser(const HostedUser& user) {
    QStringList providers;
    const Json listed = metadataMember(user.appMetadata, "providers");
    if (listed.is_array())
        for (const Json& provider : listed) addProvider(providers, normalizedProvider(provider));
    if (user.identities.is_array())
        for (const Json& identity : user.identities) addProvider(providers, identityProvider(identity));

    // Either hint adds "email" as a provider, even when neither the provider list nor the
    // identities mention it.
    if (readBoolHint(user.appMetadata, kAppPasswordKeys) || readBoolHint(user.userMetadata, kUserPasswordKeys))
        addProvider(providers, QStringLiteral("email"));

    const Json named = metadataMember(user.appMetadata, "provider");
    // Null is tested first, because its text form is "null" and would otherwise pass as a
    // provider's name.
    std::optional<QString> primary = named.is_null() ? std::nullopt : normalizedProvider(named);
    // Without a named provider the first one found is primary, and "email" when none was found. A
    // user with only a "google" identity gets "google".
    if (!primary) primary = providers.isEmpty() ? QStringLiteral("email") : providers.first();
    // Makes sure that the primary provider is also listed as linked, so the list is never empty.
    addProvider(providers, primary);

    AuthAccount account;
    account.userId = user.id;
    account.email = user.email;
    account.emailConfirmed = user.emailConfirmedAt.has_value();
    account.primaryProvider = primary;
    account.linkedProviders = providers;
    const Json userId = metadataMember(user.userMetadata, "user_id");
    if (!userId.is_null())
        if (const std::optional<AccountUserIdInput> input = AccountUserIdInput::tryParse(accountValueText(userId)))
            account.publicUserId = input->value();
    account.onlineProfilePhotoUrl = resolvePhotoUrl(user, primary, providers);
    account.pendingDeletionAt = tryParseAccountDate(metadataMember(user.userMetadata, "pending_deletion_at"));
    return account;
}

QStringList AuthAccount::linkedProviderLabels() const {
    QStringList labels;
    for (const QString& provider : linkedProviders)
        if (const std::optional<QString> label = providerDisplayName(provider)) labels.append(*label);
    return labels;
}

std::optional<QString> AuthAccount::primaryProviderLabel() const { return providerDisplayName(primaryProvider); }

// The known names are compared exactly and expect the lower-cased form that fromUser stores.
std::optional<QString> providerDisplayName(const std::optional<QString>& provider) {
    if (!provider) return std::nullopt;
    if (*provider == u"email") return QStringLiteral("Email");
    if (*provider == u"google") return QStringLiteral("Google");
    if (*provider == u"apple") return QStringLiteral("Apple");
    if (*provider == u"github") return QStringLiteral("GitHub");
    QStringList parts;
    // Any other name is split at its underscores and each part capitalised: "my__school" becomes
    // "My School", the empty part being dropped. A name of underscores alone gives an empty label,
    // not a missing one.
    for (const QString& part : provider->split(u'_', Qt::SkipEmptyParts)) {
        const QString lower = part.toLower();
        parts.append(lower.left(1).toUpper() + lower.mid(1));
    }
    return parts.join(u' ');
}

std::optional<Timestamp> tryParseAccountDate(const Json& value) {
    // Tested before the conversion to text, which would hand the word "null" to the date parser.
    if (value.is_null()) return std::nullopt;
    return Timestamp::parseIso8601(accountValueText(value).trimmed());
}

}  // namespace sk
