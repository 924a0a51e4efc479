/*
 * Finds a sign-in link among the program's arguments and passes it between two running copies over
 * a local socket. Both copies must derive the same server name; the second sends the link as one
 * line, and the first checks that line before delivering it to the link source.
 */
#include "application/account/sign_in_link_relay.h"

#include "application/account/auth_redirect_registration.h"
#include "application/connections/connections_module.h"
#include "application/connections/local_lines.h"
#include "core/logging/log.h"

#include <QCryptographicHash>

namespace sk {
namespace {

constexpr qsizetype kMaxRelayedLine = 8 * 1024;

bool isSignInLink(const QUrl& link) {
    return link.isValid() && link.scheme().compare(kAuthRedirectScheme, Qt::CaseInsensitive) == 0;
}

}  // namespace

std::optional<QUrl> signInLinkInArguments(const QStringList& arguments) {
    // Argument 0 is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QUrl link(arguments[i], QUrl::StrictMode);
        if (isSignInLink(link)) return link;
    }
    return std::nullopt;
}

QString SignInLinkRelay::serverNameFor(const QString& userName, const QString& dataFolder) {
    // The line break between the parts keeps user "ab" with folder "c" apart from user "a" with
    // folder "bc".
    const QByteArray hash =
        QCryptographicHash::hash((userName + u'\n' + dataFolder).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("sheetkeeper-") + QString::fromLatin1(hash.left(32));
}

bool SignInLinkRelay::forwardToRunningCopy(const QString& serverName, const QUrl& link, int waitMs) {
    const auto* lines = connectionsModule().object<LocalLines>("sk_local_lines");
    return lines && lines->send(serverName, link.toEncoded(), waitMs);
}

SignInLinkRelay::SignInLinkRelay(SignInLinkSource& source) : source_(source) {}

// Defined here, where local_lines.h is included, because the header only forward-declares the
// listener that the unique_ptr must delete.
SignInLinkRelay::~SignInLinkRelay() = default;

bool SignInLinkRelay::listen(const QString& serverName) {
    const auto* lines = connectionsModule().object<LocalLines>("sk_local_lines");
    if (!lines) return false;
    // The callback holds this relay's address, so the listener is kept as a member and goes when
    // the relay does.
    listener_ = lines->listen(serverName, kMaxRelayedLine, [this](const QByteArray& line) { take(line); });
    return listener_ != nullptr;
}

void SignInLinkRelay::take(const QByteArray& line) {
    // Trimming removes a line ending or stray spaces, which strict parsing could reject.
    const QUrl link(QString::fromUtf8(line.trimmed()), QUrl::StrictMode);
    if (!isSignInLink(link)) {
        log(QStringLiteral("Handed-over link dropped: not a sign-in link"), QStringLiteral("SignInLinkRelay"),
            LogLevel::warning);
        return;
    }
    source_.deliver(link);
}

}  // namespace sk
