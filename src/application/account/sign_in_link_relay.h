#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace sk {

class LocalLineListener;

// Where the links that come back to the program arrive: the one it was started with, and those a
// second copy hands over later (SignInLinkRelay). Listeners (the deep-link logger, the hosted
// backend client) read the first and follow `linkArrived`. Main thread only.
class SignInLinkSource final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    std::optional<QUrl> initialLink() const { return initial_; }
    void setInitialLink(std::optional<QUrl> link) { initial_ = std::move(link); }
    void deliver(const QUrl& link) { Q_EMIT linkArrived(link); }

Q_SIGNALS:
    void linkArrived(const QUrl& link);

private:
    std::optional<QUrl> initial_;
};

// The sign-in link in the program's arguments: the first argument with the sign-in redirect's
// scheme; none without one.
std::optional<QUrl> signInLinkInArguments(const QStringList& arguments);

// One running copy of the program per user and data folder takes the sign-in links: it listens
// on a local socket of that name (only the user may connect), and a second copy started with a
// link hands the link over and ends, before it opens any store. A handed-over line is at most
// 8 KiB and must be a sign-in link; anything else is dropped. The local socket is the connections
// module's (application/connections/local_lines.h): without the module no link is handed over, and
// a second copy runs as a copy of its own. Main thread only.
class SignInLinkRelay final {
public:
    // The socket name for the user and the data folder: "sheetkeeper-" and a hash of both.
    static QString serverNameFor(const QString& userName, const QString& dataFolder);
    // Hands the link to the copy listening under the name; false when none answers within
    // `waitMs`. Blocks; meant for start-up.
    static bool forwardToRunningCopy(const QString& serverName, const QUrl& link, int waitMs = 2000);

    // Links handed over reach `source`, which must outlive the relay.
    explicit SignInLinkRelay(SignInLinkSource& source);
    ~SignInLinkRelay();

    // Starts listening under the name, replacing a socket file a copy that crashed left behind.
    bool listen(const QString& serverName);

private:
    void take(const QByteArray& line);

    SignInLinkSource& source_;
    std::unique_ptr<LocalLineListener> listener_;
};

}  // namespace sk
