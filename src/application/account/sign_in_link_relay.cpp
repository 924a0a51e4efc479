#include "application/account/sign_in_link_relay.h"

#include "application/account/auth_redirect_registration.h"
#include "core/logging/log.h"

#include <QCryptographicHash>
#include <QtNetwork/QLocalSocket>
#include <QPointer>

namespace sk {
namespace {

constexpr qsizetype kMaxRelayedLine = 8 * 1024;

bool isSignInLink(const QUrl& link) {
    return link.isValid() && link.scheme().compare(kAuthRedirectScheme, Qt::CaseInsensitive) == 0;
}

}  // namespace

std::optional<QUrl> signInLinkInArguments(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QUrl link(arguments[i], QUrl::StrictMode);
        if (isSignInLink(link)) return link;
    }
    return std::nullopt;
}

QString SignInLinkRelay::serverNameFor(const QString& userName, const QString& dataFolder) {
    const QByteArray hash =
        QCryptographicHash::hash((userName + u'\n' + dataFolder).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("sheetkeeper-") + QString::fromLatin1(hash.left(32));
}

bool SignInLinkRelay::forwardToRunningCopy(const QString& serverName, const QUrl& link, int waitMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(waitMs)) return false;
    socket.write(link.toEncoded() + '\n');
    const bool sent = socket.waitForBytesWritten(waitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(waitMs);
    return sent;
}

SignInLinkRelay::SignInLinkRelay(SignInLinkSource& source, QObject* parent) : QObject(parent), source_(source) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SignInLinkRelay::accept);
}

bool SignInLinkRelay::listen(const QString& serverName) {
    if (server_.listen(serverName)) return true;
    QLocalServer::removeServer(serverName);
    return server_.listen(serverName);
}

void SignInLinkRelay::accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRelayedLine) socket->abort();
                return;
            }
            const QUrl link(QString::fromUtf8(socket->readLine(kMaxRelayedLine).trimmed()), QUrl::StrictMode);
            socket->disconnectFromServer();
            if (!isSignInLink(link)) {
                log(QStringLiteral("Handed-over link dropped: not a sign-in link"), QStringLiteral("SignInLinkRelay"),
                    LogLevel::warning);
                return;
            }
            source_.deliver(link);
        });
    }
}

}  // namespace sk
