/*
 * Turns a ticket into the text of a QR code and derives the account fingerprint it carries.
 * toQrPayload wraps the JSON from toJson, and both take the role's name from payloadHost, so the
 * address and its content agree.
 */
#include "application/localsync/local_sync_qr_ticket.h"

#include "domain/common/digest.h"
#include "domain/common/uri_components.h"

#include <QByteArray>

namespace sk {
namespace {

// Starts from an explicit array, so an empty list is written as [] and not as null.
Json textsToJson(const QStringList& texts) {
    Json list = Json::array();
    for (const QString& text : texts) list.push_back(toJson(text));
    return list;
}

bool isWrittenText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

}  // namespace

QString payloadHost(LocalSyncQrTicketRole role) {
    return role == LocalSyncQrTicketRole::share ? QStringLiteral("share") : QStringLiteral("receive");
}

QString toText(const LocalSyncArgumentError& error) {
    return QStringLiteral("Invalid argument (") + error.argument + QStringLiteral("): ") + error.message;
}

Json LocalSyncQrTicket::toJson() const {
    Json json = Json::object();
    json["v"] = version;
    // The sk:: prefix is needed because the member toJson hides the free functions of that name.
    json["role"] = sk::toJson(payloadHost(role));
    json["sid"] = sk::toJson(sessionId);
    json["n"] = sk::toJson(nonce);
    json["fp"] = sk::toJson(accountFingerprint);
    json["a"] = textsToJson(addresses);
    json["p"] = port;
    json["did"] = deviceId;
    json["dlabel"] = sk::toJson(deviceLabel);
    json["iat"] = sk::toJson(issuedAt.toUtc().toIso8601());
    json["exp"] = sk::toJson(expiresAt.toUtc().toIso8601());
    if (isWrittenText(pairingCode)) json["pc"] = sk::toJson(*pairingCode);
    if (isWrittenText(filename)) json["fn"] = sk::toJson(*filename);
    // Tests presence, not value, so a size of 0 is still written.
    if (sizeBytes) json["sb"] = *sizeBytes;
    return json;
}

QString LocalSyncQrTicket::toQrPayload() const {
    // The fill has to be escaped afterwards: four bytes encode to eight characters ending in "==",
    // which becomes "%3D%3D".
    const QByteArray encoded = dumpJson(toJson()).toUtf8().toBase64(QByteArray::Base64UrlEncoding);
    return QStringLiteral("qnet-sync://") + payloadHost(role) + QStringLiteral("?payload=") +
           encodeQueryComponent(QString::fromLatin1(encoded));
}

Result<QString, LocalSyncArgumentError> createLocalSyncAccountFingerprint(const QString& userId) {
    const QString trimmed = userId.trimmed();
    if (trimmed.isEmpty())
        return Failure(LocalSyncArgumentError{QStringLiteral("userId"), QStringLiteral("User id cannot be empty.")});
    // Trimming, prefix and length all shape the result, so changing one makes devices disagree
    // about the same account. Keeping 24 of the 64 digits leaves 96 bits.
    return Success(sha256Hex(kLocalSyncFingerprintPrefix + trimmed).left(24));
}

}  // namespace sk
